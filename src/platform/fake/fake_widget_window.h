#pragma once
// Desktop widget window treatment scripted by the test; records what was
// asked per window.
#include <map>
#include <vector>

#include "platform/widget_window.h"

namespace lumox::platform {

class FakeWidgetWindow : public WidgetWindowSystem {
public:
    // Scripted answers.
    std::optional<PixelRect> monitor{PixelRect{0, 0, 1920, 1080}};
    double window_scale = 1.0;
    // A window's size before it was placed (its position then is 0, 0).
    int default_width = 240;
    int default_height = 138;

    // What was asked and where the windows are.
    std::map<QWindow*, int> styled;
    std::map<QWindow*, bool> click_through;
    std::map<QWindow*, PixelRect> windows;
    std::vector<std::pair<QWindow*, PixelPoint>> moves;
    std::map<QWindow*, int> corner_radius;

    std::map<QWindow*, int> prepared;
    void prepare_widget(QWindow* window) override { ++prepared[window]; }
    void style_widget(QWindow* window) override { ++styled[window]; }
    bool set_click_through(QWindow* window, bool on) override {
        auto [it, added] = click_through.try_emplace(window, false);
        if (!added && it->second == on) return false;
        if (added && !on) return false;
        it->second = on;
        return true;
    }
    std::optional<PixelRect> monitor_rect(QWindow*) override { return monitor; }
    double scale(QWindow*) override { return window_scale; }
    std::optional<PixelRect> window_rect(QWindow* window) override {
        auto it = windows.find(window);
        if (it != windows.end()) return it->second;
        return PixelRect{0, 0, default_width, default_height};
    }
    void set_corner_radius(QWindow* window, int radius) override { corner_radius[window] = radius; }
    void move_widget(QWindow* window, PixelPoint p) override {
        moves.emplace_back(window, p);
        PixelRect r = *window_rect(window);
        r.x = p.x;
        r.y = p.y;
        windows[window] = r;
    }
};

}  // namespace lumox::platform
