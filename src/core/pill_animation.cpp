/*
 * Runs the pill through its phases from elapsed time alone. begin_expand and begin_collapse set
 * the start time, the direction and the first phase; step then works out phase, geometry and
 * content progress from the time since start, so late timer ticks skip ahead without adding up
 * errors. retarget_pill sets the targets from the settings before it starts a direction, and
 * pill_animation_tick steps until phase 0 or 3 is reached. Both write the result through
 * push_pill_geometry.
 */
#include "core/pill_animation.h"

#include <algorithm>
#include <cmath>

#include "ui/vedudo_window.h"

namespace lumox::core {

namespace {

// End times counted from start, not lengths: 510 + 300 = 810 and 80 + 390 = 470. The divisors 510,
// 300 and 390 in step are the lengths and must change with them.
constexpr std::int64_t kOpeningMs = 510;
constexpr std::int64_t kStagingEndMs = 810;
constexpr std::int64_t kClosingContentMs = 80;
constexpr std::int64_t kClosedMs = 470;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

PillAnimation::PillAnimation(PillGeometry idle, ClockFn clock_fn)
    : current(idle), idle_target(idle), clock(std::move(clock_fn)) {}

void PillAnimation::begin_expand() {
    if (phase >= 1 && phase <= 4) return;
    start = clock();
    expanding = true;
    phase = 1;
    content_progress = 0;
}

void PillAnimation::begin_collapse() {
    if (phase == 0 || phase == 4 || phase == 5) return;
    start = clock();
    expanding = false;
    phase = 4;
}

bool PillAnimation::step() {
    if (!start) return false;
    const auto elapsed = clock() - *start;
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    if (expanding) {
        if (ms < kOpeningMs) {
            phase = 1;
            current = interpolate_pill(idle_target, open_target, static_cast<float>(ms) / 510.0f, true);
            content_progress = 0;
        } else if (ms < kStagingEndMs) {
            phase = 2;
            current = open_target;
            // Halfway through, at 660 ms, the fraction is 0.5 and the curve is already at about
            // 0.97.
            content_progress =
                cubic_bezier(0.16f, 1.0f, 0.3f, 1.0f, std::min(static_cast<float>(ms - kOpeningMs) / 300.0f, 1.0f));
        } else {
            phase = 3;
            current = open_target;
            content_progress = 1;
            // Clearing start ends the run: this call still returns true, the next one false.
            start.reset();
        }
    } else {
        if (ms < kClosingContentMs) {
            phase = 4;
            current = open_target;
            content_progress = 0;
        } else if (ms < kClosedMs) {
            phase = 5;
            current = interpolate_pill(open_target, idle_target, static_cast<float>(ms - kClosingContentMs) / 390.0f,
                                       false);
            content_progress = 0;
        } else {
            phase = 0;
            current = idle_target;
            content_progress = 0;
            start.reset();
        }
    }
    return true;
}

const char* pill_phase_name(std::uint8_t phase) {
    switch (phase) {
        case 1: return "opening";
        case 2: return "open-content-staging";
        case 3: return "open";
        case 4: return "closing-content";
        case 5: return "closing";
        default: return "closed";
    }
}

float spring_ease(float x, float offset) {
    const float s = clamp01(x + offset);
    if (s == 0.0f) return 0.0f;
    if (s == 1.0f) return 1.0f;
    const float k = 13.6f;
    // The step response of a critically damped spring. The divisor is the formula's own value at s
    // = 1, so the curve ends at 1; s = 0.1 gives about 0.39.
    return clamp01((1.0f - std::exp(-k * s) * (1.0f + k * s)) / 0.9999819f);
}

float cubic_bezier(float x1, float y1, float x2, float y2, float fraction) {
    // Polynomial coefficients of the curve from (0,0) to (1,1).
    const float cx = 3.0f * x1, bx = 3.0f * (x2 - x1) - cx, ax = 1.0f - cx - bx;
    const float cy = 3.0f * y1, by = 3.0f * (y2 - y1) - cy, ay = 1.0f - cy - by;
    auto x_of = [&](float u) { return ((ax * u + bx) * u + cx) * u; };
    auto y_of = [&](float u) { return ((ay * u + by) * u + cy) * u; };
    auto dx_of = [&](float u) { return (3.0f * ax * u + 2.0f * bx) * u + cx; };

    // Newton's method looks for the u whose x equals fraction. A nearly flat slope or a step
    // outside 0 to 1 stops it early.
    float u = fraction;
    for (int i = 0; i < 8; ++i) {
        const float slope = dx_of(u);
        if (std::fabs(slope) < 0.000001f) break;
        const float next = u - (x_of(u) - fraction) / slope;
        if (next < 0.0f || next > 1.0f) break;
        u = next;
    }
    // Bisection takes over when Newton did not get close enough. It needs x to rise with u, which
    // holds for x1 and x2 between 0 and 1.
    if (std::fabs(x_of(u) - fraction) > 0.0001f) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 12; ++i) {
            u = (lo + hi) * 0.5f;
            if (x_of(u) < fraction) lo = u;
            else hi = u;
        }
    }
    return y_of(u);
}

PillGeometry interpolate_pill(PillGeometry from, PillGeometry to, float t, bool expanding) {
    t = clamp01(t);
    if (t == 1.0f) return to;
    // A positive offset starts a component ahead: when expanding, height begins about 0.13 of the
    // way, while width waits until t passes 0.01.
    const float fw = spring_ease(t, expanding ? -0.01f : 0.025f);
    const float fh = spring_ease(t, expanding ? 0.045f : 0.04f);
    const float fr = spring_ease(t, expanding ? 0.065f : 0.045f);
    return {from.width + (to.width - from.width) * fw, from.height + (to.height - from.height) * fh,
            from.radius + (to.radius - from.radius) * fr};
}

void push_pill_geometry(ui::VedudoWindow& island, const PillAnimation& a) {
    island.set_pill_width(a.current.width);
    island.set_pill_height(a.current.height);
    island.set_pill_radius(a.current.radius);
    island.set_pill_progress(a.content_progress);
    island.set_content_visible(a.phase == 2 || a.phase == 3 || a.phase == 4);
    island.set_pill_state(QString::fromLatin1(pill_phase_name(a.phase)));
    island.set_expanded(a.phase != 0);
}

void retarget_pill(ui::VedudoWindow& island, PillAnimation& a, bool expand) {
    const float idle_w = static_cast<float>(island.get_idle_width());
    const float idle_h = static_cast<float>(island.get_idle_height());
    const float border = static_cast<float>(island.get_border_radius());
    PillGeometry idle{std::max(idle_w, 10.0f), std::max(idle_h, 10.0f), 0};
    // Half the height is the largest radius that fits: height 36 with a border of 40 gives 18.
    idle.radius = std::min(border, idle.height / 2.0f);
    if (!(idle.radius > 0)) idle.radius = 0;
    PillGeometry open{720, 244, std::min(border, 122.0f)};
    if (!(open.radius > 0)) open.radius = 0;
    a.idle_target = idle;
    a.open_target = open;
    // The timer does not step settled phases, so current must take its new target here; phases 1
    // and 5 pick theirs up in the next step.
    if (a.phase == 0) a.current = idle;
    if (a.phase == 2 || a.phase == 3) a.current = open;
    if (expand) a.begin_expand();
    else a.begin_collapse();
    push_pill_geometry(island, a);
}

void pill_animation_tick(ui::VedudoWindow* island, PillAnimation& a) {
    if (!island) return;
    // The step that reaches phase 3 or 0 is still pushed, so the island gets the final state
    // before the ticks go quiet.
    if (a.phase == 1 || a.phase == 2 || a.phase == 4 || a.phase == 5) {
        a.step();
        push_pill_geometry(*island, a);
    }
}

}  // namespace lumox::core
