#pragma once
// Windows that must never take the keyboard focus when they appear (the
// island, the desktop widgets): asked before they are shown, the toolkit
// shows them without activating them (on X11 with _NET_WM_USER_TIME 0,
// which window managers that focus new windows, i3 among them, honour
// where some ignore the "no input" hint).
class QWindow;

namespace lumox::native {

void show_without_activation(QWindow* window);

}  // namespace lumox::native
