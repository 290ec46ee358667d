#pragma once
// What the X11 window backends share: the toolkit's xcb connection, atoms,
// EWMH state requests, and window and monitor rectangles in device pixels.
#include <QWindow>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "platform/island_window.h"

struct xcb_connection_t;

namespace lumox::platform::xcb {

// The toolkit's connection; null when the application does not run on X11.
xcb_connection_t* connection();
std::uint32_t root_window(xcb_connection_t* c);
std::uint32_t atom(xcb_connection_t* c, const char* name);

// Sets the window's _NET_WM_STATE property to these states (read by a window
// manager that starts later) and asks a running one to add them.
void set_net_wm_states(xcb_connection_t* c, std::uint32_t window, std::initializer_list<const char*> states);

// The whole monitor of the window (the primary one when it has none).
std::optional<PixelRect> monitor_rect(QWindow* window);

// The window's rectangle from the toolkit's geometry. Qt holds whole logical
// pixels: at a fractional scale a window placed exactly at `placed` reads
// back up to one device pixel off, so a reading that close is `placed`.
std::optional<PixelRect> window_rect(QWindow* window, const std::optional<PixelRect>& placed);

}  // namespace lumox::platform::xcb
