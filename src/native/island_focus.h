#pragma once
// The island never takes keyboard focus, except while something on it waits
// for keys (core/island_keyboard.h: the countdown editor, a menu, the island
// opened from the keyboard).
class QWindow;

namespace lumox::platform {
class IslandWindowSystem;
}

namespace lumox::native {

// true: the window may take focus and is activated; false: it never takes
// focus again, and the window that had the focus before gets it back.
void set_vedudo_focusable(platform::IslandWindowSystem& system, QWindow* window, bool focusable);

}  // namespace lumox::native
