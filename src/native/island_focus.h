#pragma once
// The island never takes keyboard focus, except while a text field on it
// (the countdown editor) is open.
class QWindow;

namespace lumox::native {

// true: the window may take focus and is activated; false: it never takes
// focus again.
void set_vedudo_focusable(QWindow* window, bool focusable);

}  // namespace lumox::native
