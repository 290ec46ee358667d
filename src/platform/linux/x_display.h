#pragma once
// A connection of our own to the X display named by $DISPLAY, for the
// facilities that must not share the toolkit's (their round trips and events
// stay theirs).
struct xcb_connection_t;

namespace lumox::platform {

// A new connection; null when there is no display or it cannot be reached.
xcb_connection_t* connect_to_display();
// The same to a named display (":1").
xcb_connection_t* connect_to_display(const char* display);

}  // namespace lumox::platform
