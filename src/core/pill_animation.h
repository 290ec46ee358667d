#pragma once
// The pill's expand and collapse animation. The state advances on an 8 ms
// timer; every step writes the pill's size, radius, content progress, phase
// name and two flags to the island, whose bindings draw it.
//
// Phases: 0 "closed", 1 "opening", 2 "open-content-staging", 3 "open",
// 4 "closing-content", 5 "closing". Expanding runs 1 (510 ms) -> 2 (300 ms)
// -> 3; collapsing runs 4 (80 ms) -> 5 (390 ms) -> 0.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/fwd.h"

namespace lumox::core {

using SteadyClock = std::chrono::steady_clock;
// Source of "now"; tests inject their own.
using ClockFn = std::function<SteadyClock::time_point()>;

struct PillGeometry {
    float width = 0;
    float height = 0;
    float radius = 0;
    bool operator==(const PillGeometry&) const = default;
};

struct PillAnimation {
    explicit PillAnimation(PillGeometry idle, ClockFn clock = SteadyClock::now);

    std::optional<SteadyClock::time_point> start;  // set while running
    PillGeometry current;
    PillGeometry idle_target;
    PillGeometry open_target{720, 244, 20};
    float content_progress = 0;
    bool expanding = false;
    std::uint8_t phase = 0;
    ClockFn clock;

    bool running() const { return start.has_value(); }
    // Starts the expansion unless it is opening, open or just began closing.
    void begin_expand();
    // Starts the collapse unless it is closed or already closing.
    void begin_collapse();
    // Advances a running animation to now; false when it was not running.
    bool step();
};

const char* pill_phase_name(std::uint8_t phase);

// The eased spring curve of the pill's size: offset shifts the curve.
float spring_ease(float x, float offset);
// The CSS cubic-bezier timing function through (x1, y1) and (x2, y2).
float cubic_bezier(float x1, float y1, float x2, float y2, float fraction);
// The geometry between from and to at t (0..1), each component on its own curve.
PillGeometry interpolate_pill(PillGeometry from, PillGeometry to, float t, bool expanding);

// Writes the animation's state to the island.
void push_pill_geometry(ui::VedudoWindow& island, const PillAnimation& animation);
// Recomputes both targets from the island's current settings, then starts
// the animation in the wanted direction and writes it.
void retarget_pill(ui::VedudoWindow& island, PillAnimation& animation, bool expand);
// The 8 ms timer body: steps and writes a running animation; settled
// phases write nothing.
void pill_animation_tick(ui::VedudoWindow* island, PillAnimation& animation);

}  // namespace lumox::core
