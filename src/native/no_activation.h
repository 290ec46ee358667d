#pragma once
// Windows and the keyboard. The island and the desktop widgets never take
// the focus: they say so (no input) and offer no way to take it (no
// WM_TAKE_FOCUS). They carry no _NET_WM_USER_TIME 0 either: managers that
// prevent focus stealing (mutter) take a window mapped with it as one
// denied the focus, stack it below the focused window and mark it as
// waiting for the user (GNOME Shell's "is ready" banner). The settings
// window takes the keyboard when the user asks for it.
class QWindow;

namespace lumox::native {

// Before the window is first shown: it never takes the focus
// (platform/window_activation.h).
void show_without_activation(QWindow* window);

// Shows the window and brings it to the front with the keyboard, as asked
// by the user's latest action.
void show_as_asked(QWindow* window);

}  // namespace lumox::native
