#pragma once
// The island's window styling on X11 through xcb: EWMH state and type
// hints, direct configure requests in device pixels, and the SHAPE
// extension's input region for click-through. Does nothing (and answers
// "unknown") when the application does not run on X11.
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/island_window.h"
#include "platform/linux/xcb_compositor_watch.h"
#include "platform/linux/xcb_stacking_keeper.h"

struct xcb_connection_t;

namespace lumox::platform {

class XcbIslandWindow : public IslandWindowSystem {
public:
    XcbIslandWindow(std::shared_ptr<XcbCompositorWatch> compositor, std::shared_ptr<XcbStackingKeeper> stacking);
    void show_when_ready(QWindow* window, std::function<void()> show) override;
    ~XcbIslandWindow() override;
    void style_island(QWindow* window) override;
    std::optional<PixelRect> monitor_rect(QWindow* window) override;
    double scale(QWindow* window) override;
    std::optional<PixelRect> window_rect(QWindow* window) override;
    void place_above(QWindow* window, PixelRect rect) override;
    std::optional<PixelPoint> pointer_position() override;
    void set_input_areas(QWindow* window, const std::vector<PixelRect>& areas) override;
    void set_drawn_area(QWindow* window, PixelRect area, int top_radius, int bottom_radius, int fillet) override;
    void set_keyboard_focus(QWindow* window, bool take) override;
    bool watch_pointer(bool on, std::function<void()> on_move) override;

private:
    struct Drawn {
        PixelRect area;
        int top_radius = 0;
        int bottom_radius = 0;
        int fillet = 0;
    };
    std::shared_ptr<XcbCompositorWatch> compositor_;
    std::shared_ptr<XcbStackingKeeper> stacking_;
    int compositor_subscription_ = 0;
    QPointer<QWindow> drawn_window_;
    std::optional<Drawn> drawn_;
    void apply_drawn_area();
    // The rectangle last asked for, so that the window's position as Qt
    // reports it (whole logical pixels) is not mistaken for a move.
    QPointer<QWindow> placed_window_;
    std::optional<PixelRect> placed_;
    // The window that had the keyboard focus before the island took it.
    std::uint32_t focus_before_ = 0;
    // A connection of our own for the pointer: its round trips and motion
    // events wake only this thread, not the toolkit's event reader.
    xcb_connection_t* pointer_connection_ = nullptr;
    std::uint8_t xinput_opcode_ = 0;  // 0: XInput 2.2 not available
    bool xinput_checked_ = false;
    bool watching_ = false;
    std::function<void()> on_move_;
    QSocketNotifier* notifier_ = nullptr;
    xcb_connection_t* pointer_connection();
    // Reads the pointer connection's queued events; report: calls on_move_
    // when one of them was motion.
    void drain_events(bool report);
};

}  // namespace lumox::platform
