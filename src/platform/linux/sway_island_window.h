#pragma once
// The island's window under sway, whose X11 window management places and
// focuses windows itself: a floating window is centred at every resize and a
// new one takes the focus, whatever the window asks. Here the island is
// floated, kept on every workspace without a border and without focus by
// rules given before it is mapped, and moved and sized by sway's own
// commands; the keyboard is given and taken back by command too. Everything
// else is the X11 window's.
#include <memory>
#include <optional>

#include "platform/island_window.h"

namespace lumox::platform {

class SwayIpc;

class SwayIslandWindow : public IslandWindowSystem {
public:
    SwayIslandWindow(std::shared_ptr<IslandWindowSystem> x11, std::shared_ptr<SwayIpc> sway);

    void style_island(QWindow* window) override { x11_->style_island(window); }
    std::optional<PixelRect> monitor_rect(QWindow* window) override { return x11_->monitor_rect(window); }
    double scale(QWindow* window) override { return x11_->scale(window); }
    std::optional<PixelRect> window_rect(QWindow* window) override { return x11_->window_rect(window); }
    // By command only: a configure request would be answered by centring.
    void place_above(QWindow* window, PixelRect rect) override;
    std::optional<PixelPoint> pointer_position() override { return x11_->pointer_position(); }
    void set_keyboard_focus(QWindow* window, bool take) override;
    void set_input_areas(QWindow* window, const std::vector<PixelRect>& areas) override {
        x11_->set_input_areas(window, areas);
    }
    void set_drawn_area(QWindow* window, PixelRect area, int top_radius, int bottom_radius, int fillet) override {
        x11_->set_drawn_area(window, area, top_radius, bottom_radius, fillet);
    }
    bool watch_pointer(bool on, std::function<void()> on_move) override {
        return x11_->watch_pointer(on, std::move(on_move));
    }
    // Shown once sway has taken the rules, or after 1 s without its answer.
    void show_when_ready(QWindow* window, std::function<void()> show) override;
    void keep_floating(QWindow* window) override;

private:
    std::shared_ptr<IslandWindowSystem> x11_;
    std::shared_ptr<SwayIpc> sway_;
    std::optional<PixelRect> sent_;  // the last rectangle asked for
    bool holds_keyboard_ = false;
};

// The criteria that pick one X11 window out in sway's commands.
std::string sway_window(unsigned long x11_id);

}  // namespace lumox::platform
