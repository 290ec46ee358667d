/*
 * Opens a separate xcb connection, which the caller owns and must end with xcb_disconnect.
 */
#include "platform/linux/x_display.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace lumox::platform {

xcb_connection_t* connect_to_display() { return connect_to_display(std::getenv("DISPLAY")); }

xcb_connection_t* connect_to_display(const char* display) {
    if (!display || !*display) return nullptr;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    // xcb_connect returns an object even on failure; that too must be released.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return c;
}

}  // namespace lumox::platform
