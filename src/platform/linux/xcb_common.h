#pragma once
// What the X11 window backends share: the toolkit's xcb connection, atoms,
// EWMH state requests, and window and monitor rectangles in device pixels.
#include <QWindow>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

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

// Sets the window's input (input true) or bounding region of the SHAPE
// extension to these rectangles (window coordinates; empty ones left out).
void set_shape(xcb_connection_t* c, std::uint32_t window, bool input, const std::vector<PixelRect>& rects);
// Gives the window back its plain rectangular bounding region.
void clear_bounding_shape(xcb_connection_t* c, std::uint32_t window);

// Asks for no border around the window: the managers that draw one of the
// window's own X border (awesome) take such a request, the others have
// none to draw.
void ask_no_border(xcb_connection_t* c, std::uint32_t window);

// The 32-bit values (atoms, windows, cardinals) of the window's property of
// that type; empty when it has none.
std::vector<std::uint32_t> read_u32_property(xcb_connection_t* c, std::uint32_t window, std::uint32_t property,
                                             std::uint32_t type);
// Whether a window manager runs that lists the hint among what it supports
// (_NET_SUPPORTED). False without a window manager.
bool manager_supports(xcb_connection_t* c, const char* hint);
// Whether a window manager runs that cannot keep a window below the others
// (it does not list _NET_WM_STATE_BELOW among what it supports: i3, for
// one). False without a window manager.
bool manager_lacks_below(xcb_connection_t* c);

// The whole monitor of the window (the primary one when it has none).
std::optional<PixelRect> monitor_rect(QWindow* window);

// The window's rectangle from the toolkit's geometry. Qt holds whole logical
// pixels: at a fractional scale a window placed exactly at `placed` reads
// back up to one device pixel off, so a reading that close is `placed`.
std::optional<PixelRect> window_rect(QWindow* window, const std::optional<PixelRect>& placed);

}  // namespace lumox::platform::xcb
