#include "platform/linux/linux_caps_lock.h"

#include <xcb/xcb.h>
// xkb.h names a struct member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

#include "platform/linux/x_display.h"

namespace lumox::platform {

LinuxCapsLock::~LinuxCapsLock() { disconnect(); }

void LinuxCapsLock::disconnect() {
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
}

bool LinuxCapsLock::connect() {
    if (conn_ && !xcb_connection_has_error(conn_)) return true;
    disconnect();
    conn_ = connect_to_display();
    if (!conn_) return false;
    std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> use(
        xcb_xkb_use_extension_reply(conn_, xcb_xkb_use_extension(conn_, XCB_XKB_MAJOR_VERSION,
                                                                XCB_XKB_MINOR_VERSION),
                                    nullptr),
        &std::free);
    if (!use || !use->supported) {
        disconnect();
        return false;
    }
    return true;
}

std::optional<bool> LinuxCapsLock::is_on() {
    std::lock_guard lock(mutex_);
    if (!connect()) return std::nullopt;
    std::unique_ptr<xcb_xkb_get_state_reply_t, decltype(&std::free)> state(
        xcb_xkb_get_state_reply(conn_, xcb_xkb_get_state(conn_, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    if (!state) return std::nullopt;
    return (state->lockedMods & XCB_MOD_MASK_LOCK) != 0;
}

}  // namespace lumox::platform
