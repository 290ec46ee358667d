#pragma once
// What the desktop session hands the process before the toolkit starts: the
// kind of session (X11 or Wayland), the X display that Lumox's windows go to,
// and the session bus address. Called once at start-up on the main thread,
// before any other thread runs (they change the environment).
#include <string>

namespace lumox::platform {

// A Wayland session: XDG_SESSION_TYPE is "wayland" or WAYLAND_DISPLAY is set.
// Lumox's windows then live on XWayland.
bool wayland_session();

// The windows are X11 windows (input shapes, key grabs, window properties):
// the toolkit gets its X11 back end unless QT_QPA_PLATFORM names another one
// that is not Wayland (offscreen or minimal for a test).
void use_x11_toolkit_backend();

// Empty while the X11 toolkit back end is chosen and the display of DISPLAY
// takes a connection; otherwise one line saying what is missing.
std::string x_display_problem();

// Without DBUS_SESSION_BUS_ADDRESS the D-Bus libraries start a bus of their
// own ("autolaunch") that stays after Lumox ends. Instead the user's bus
// socket in XDG_RUNTIME_DIR is named in the address when there is one;
// otherwise the address becomes "disabled:", for which no library (here or in
// the programs Lumox starts) launches anything. Answers the line to log when
// the process runs without a session bus, else empty.
std::string settle_session_bus_address();

}  // namespace lumox::platform
