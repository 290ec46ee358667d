/*
 * Passes a window's keyboard focus setting on to the window system, ignoring a null window.
 */
#include "native/island_focus.h"

#include "platform/island_window.h"

namespace lumox::native {

void set_vedudo_focusable(platform::IslandWindowSystem& system, QWindow* window, bool focusable) {
    if (!window) return;
    system.set_keyboard_focus(window, focusable);
}

}  // namespace lumox::native
