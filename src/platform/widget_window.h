#pragma once
// Window treatment of the desktop widgets: frameless windows that stay below
// the normal windows, have no taskbar or pager entry, never take the focus
// and, when asked, let pointer input through to whatever lies below.
//
// Coordinates are physical (device) pixels in screen coordinates, as for the
// island (island_window.h).
#include <optional>

#include "platform/island_window.h"

class QWindow;

namespace lumox::platform {

class WidgetWindowSystem {
public:
    virtual ~WidgetWindowSystem() = default;
    // Once, just before the window is first shown: what a window manager
    // must know when it takes the window on. A manager that cannot keep a
    // window below the others (a tiling one) does not take it on at all.
    virtual void prepare_widget(QWindow* window) = 0;
    // Once the window is shown: below the others, out of the taskbar and
    // pager. Repeating it is harmless.
    virtual void style_widget(QWindow* window) = 0;
    // Pointer input passes through the window (on) or reaches it (off);
    // works before and while the window is shown. False when the window
    // already was in that state.
    virtual bool set_click_through(QWindow* window, bool on) = 0;
    // The whole monitor the window is on (the primary one when that is
    // unknown).
    virtual std::optional<PixelRect> monitor_rect(QWindow* window) = 0;
    // Physical pixels per logical pixel of the window.
    virtual double scale(QWindow* window) = 0;
    // Where the window is now; none while it has no native window.
    virtual std::optional<PixelRect> window_rect(QWindow* window) = 0;
    // Moves the window's top-left corner there, keeping it below the others.
    // Asked before the window is first shown, it is where the window
    // appears: a window manager is told it is the user's chosen place.
    virtual void move_widget(QWindow* window, PixelPoint top_left) = 0;
    // The window draws a card with rounded corners that fills it (radius in
    // physical pixels). While no compositing manager blends the corners with
    // the desktop, the window is cut to the card's outline, also after a
    // resize and as a compositor starts or stops.
    virtual void set_corner_radius(QWindow* window, int radius) = 0;
};

}  // namespace lumox::platform
