/*
 * Answers queries from public fields and notes each styling request in a counter or list. Placing
 * a window feeds back into the answers: the placed rectangle is what window_rect reports next. The
 * QWindow argument is ignored throughout, so one set of fields serves every window. Nothing is
 * locked, so calls and field changes belong on one thread.
 */
#pragma once
// Island window styling scripted by the test; records what was asked.
#include <functional>
#include <vector>

#include "platform/island_window.h"

namespace lumox::platform {

class FakeIslandWindow : public IslandWindowSystem {
public:
    // Scripted answers.
    std::optional<PixelRect> monitor{PixelRect{0, 0, 1920, 1080}};
    double window_scale = 1.0;
    std::optional<PixelRect> window{PixelRect{0, 0, 744, 244}};
    // Starts outside the default window, whose 244 rows end at y = 243.
    std::optional<PixelPoint> pointer{PixelPoint{0, 900}};

    // What was asked.
    int styled = 0;
    std::vector<PixelRect> placements;
    std::vector<std::vector<PixelRect>> input_areas;
    std::vector<bool> focus_requests;
    struct Drawn {
        PixelRect area;
        int top_radius = 0;
        int bottom_radius = 0;
        int fillet = 0;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn_areas;

    void style_island(QWindow*) override { ++styled; }
    std::optional<PixelRect> monitor_rect(QWindow*) override { return monitor; }
    double scale(QWindow*) override { return window_scale; }
    std::optional<PixelRect> window_rect(QWindow*) override { return window; }
    void place_above(QWindow*, PixelRect rect) override {
        placements.push_back(rect);
        window = rect;
    }
    int pointer_reads = 0;
    std::optional<PixelPoint> pointer_position() override {
        ++pointer_reads;
        return pointer;
    }
    void set_input_areas(QWindow*, const std::vector<PixelRect>& areas) override { input_areas.push_back(areas); }
    void set_drawn_area(QWindow*, PixelRect area, int top_radius, int bottom_radius, int fillet) override {
        drawn_areas.push_back({area, top_radius, bottom_radius, fillet});
    }
    void set_keyboard_focus(QWindow*, bool take) override { focus_requests.push_back(take); }
    bool watch_supported = true;
    bool watching = false;
    std::function<void()> on_move;
    bool watch_pointer(bool on, std::function<void()> handler) override {
        // A refusal leaves watching and an earlier handler as they were.
        if (!watch_supported) return false;
        watching = on;
        // Replaced on each accepted call, even when on is false; move_pointer tests both before
        // calling.
        on_move = std::move(handler);
        return true;
    }
    // Moves the pointer as the user would.
    void move_pointer(int x, int y) {
        // Set before the handler runs, so a handler that calls pointer_position reads the new
        // point.
        pointer = PixelPoint{x, y};
        if (watching && on_move) on_move();
    }
};

}  // namespace lumox::platform
