#pragma once
// Window styling of the island: an always-on-top, frameless window that
// never takes focus, has no taskbar or pager entry, is held at a given
// physical rectangle and takes pointer input only inside given areas (the
// rest of the window lets clicks through to the windows below).
//
// Coordinates are physical (device) pixels: screen coordinates for the
// monitor, the window and the pointer; window coordinates for input areas.
#include <functional>
#include <optional>
#include <vector>

class QWindow;

namespace lumox::platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

class IslandWindowSystem {
public:
    virtual ~IslandWindowSystem() = default;
    // Keeps the window above others, out of the taskbar and pager, without focus.
    virtual void style_island(QWindow* window) = 0;
    // The monitor the window is on (the primary one when that is unknown),
    // less the strip a panel reserves along its top edge.
    virtual std::optional<PixelRect> monitor_rect(QWindow* window) = 0;
    // Physical pixels per logical pixel of the window.
    virtual double scale(QWindow* window) = 0;
    // Where the window is now.
    virtual std::optional<PixelRect> window_rect(QWindow* window) = 0;
    // Moves and sizes the window and raises it above the others.
    virtual void place_above(QWindow* window, PixelRect rect) = 0;
    // The pointer on the screen; none when it cannot be read.
    virtual std::optional<PixelPoint> pointer_position() = 0;
    // take: the window may have the keyboard focus and is given it;
    // otherwise it never takes it again, and the focus goes back to the
    // window that had it before (when the island still holds it).
    virtual void set_keyboard_focus(QWindow* window, bool take) = 0;
    // The window takes pointer input only inside these areas; none: nowhere.
    virtual void set_input_areas(QWindow* window, const std::vector<PixelRect>& areas) = 0;
    // What the window draws: one rectangle in window coordinates with
    // rounded corners (top and bottom radius), and beside its top corners
    // the concave fillets of box size `fillet` that join it to the screen's
    // top edge (0: none; see fillet_rows); empty when it draws nothing.
    // While no compositing manager blends transparent pixels with the
    // desktop, the window is cut to this shape (so is its input), switching
    // when a compositor starts or stops; with one the window stays whole.
    virtual void set_drawn_area(QWindow* window, PixelRect area, int top_radius, int bottom_radius, int fillet) = 0;
    // While on, calls on_move (on this thread) when a pointer device moves
    // anywhere on the screen, so that pointer polling can rest while the
    // pointer is still. Watching takes no input from other windows: their
    // clicks stay theirs. A pointer set by a program (a warp) is not
    // reported, and pointer_position() never calls on_move. Answers false
    // when this cannot be watched.
    virtual bool watch_pointer(bool on, std::function<void()> on_move) = 0;
    // Maps the window (show) once the window manager knows to keep it where
    // it is placed, floating and without focus; at once where nothing needs
    // saying first.
    virtual void show_when_ready(QWindow*, std::function<void()> show) { show(); }
    // A window that a tiling manager should float at its own size rather
    // than tile (the settings window); before its first map.
    virtual void keep_floating(QWindow* window) { (void)window; }
};

}  // namespace lumox::platform
