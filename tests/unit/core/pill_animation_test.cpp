// The pill animation against an injected clock: phases, sizes and content
// progress at given times, request rules, targets from the island settings.
#include <gtest/gtest.h>

#include "core/pill_animation.h"
#include "ui/vedudo_window.h"

using namespace lumox::core;
using namespace std::chrono_literals;
using lumox::ui::VedudoWindow;

namespace {

// A clock the test moves by hand.
struct FakeClock {
    SteadyClock::time_point now{std::chrono::seconds(1000)};
    ClockFn fn() {
        // The returned function points back at this object, so the clock must stay in place and
        // outlive every animation that uses it.
        return [this] { return now; };
    }
};

// An island and an animation that agree on the idle size of 184 x 36 with radius 9. The clock is
// declared before the animation because members are built in that order and the animation takes
// its clock function on construction.
struct Fixture {
    FakeClock clock;
    VedudoWindow island;
    PillAnimation anim{PillGeometry{184, 36, 9}, clock.fn()};
    Fixture() {
        island.set_idle_width(184);
        island.set_idle_height(36);
        island.set_border_radius(9);
    }
    // Moves the clock on by ms from where it is, not to an absolute time, so successive calls add
    // up. Nothing reaches the island until tick() is called.
    void at(std::chrono::milliseconds ms) { clock.now += ms; }
    void tick() { pill_animation_tick(&island, anim); }
};

}  // namespace

TEST(PillAnimation, ExpandPhasesOverTime) {
    struct Case {
        int ms;
        const char* phase;
        bool content_visible, running;
        float min_w, max_w, min_progress, max_progress;
    };
    // The opening lasts 510 ms and the content staging another 300, so the changes fall at 510 and
    // 810 ms. The rows at 509 and 809 stand just before each change to catch an error of one
    // millisecond. At 600 ms the staging is 90 / 300 = 0.3 through. The rows belong to one run and
    // have to stay in rising time order.
    const Case cases[] = {
        {0, "opening", false, true, 184, 184.5f, 0, 0},
        {255, "opening", false, true, 600, 719, 0, 0},   // between the two sizes
        {509, "opening", false, true, 719, 720, 0, 0},
        {510, "open-content-staging", true, true, 720, 720, 0, 0},
        {600, "open-content-staging", true, true, 720, 720, 0.3f, 0.99f},
        {809, "open-content-staging", true, true, 720, 720, 0.99f, 1},
        {810, "open", true, false, 720, 720, 1, 1},
        {5000, "open", true, false, 720, 720, 1, 1},
    };
    Fixture f;
    retarget_pill(f.island, f.anim, true);
    const auto t0 = f.clock.now;
    for (const Case& c : cases) {
        // Set from t0 instead of being moved on, so the ms column reads as time since the request.
        f.clock.now = t0 + std::chrono::milliseconds(c.ms);
        f.tick();
        EXPECT_EQ(f.island.get_pill_state(), c.phase) << c.ms;
        EXPECT_TRUE(f.island.get_expanded()) << c.ms;
        EXPECT_EQ(f.island.get_content_visible(), c.content_visible) << c.ms;
        EXPECT_EQ(f.anim.running(), c.running) << c.ms;
        EXPECT_GE(f.island.get_pill_width(), c.min_w) << c.ms;
        EXPECT_LE(f.island.get_pill_width(), c.max_w) << c.ms;
        EXPECT_GE(f.island.get_pill_progress(), c.min_progress) << c.ms;
        EXPECT_LE(f.island.get_pill_progress(), c.max_progress) << c.ms;
    }
    EXPECT_DOUBLE_EQ(f.island.get_pill_height(), 244);
    EXPECT_DOUBLE_EQ(f.island.get_pill_radius(), 9);
}

TEST(PillAnimation, OpenPillIsNotWrittenAgain) {
    Fixture f;
    retarget_pill(f.island, f.anim, true);
    f.at(900ms);
    // This single tick passes both phase ends, 510 and 810 ms, and must still arrive at open with
    // no tick in between.
    f.tick();
    ASSERT_EQ(f.island.get_pill_state(), "open");
    // Someone else writes the island; settled ticks leave it alone.
    f.island.set_pill_width(1);
    f.at(100ms);
    f.tick();
    EXPECT_DOUBLE_EQ(f.island.get_pill_width(), 1);
}

TEST(PillAnimation, CollapseDuringTheOpening) {
    Fixture f;
    retarget_pill(f.island, f.anim, true);
    f.at(300ms);
    f.tick();
    // At 300 of 510 ms the pill is still growing and its content has not been shown yet.
    const double mid = f.island.get_pill_width();
    ASSERT_LT(mid, 720);
    retarget_pill(f.island, f.anim, false);
    EXPECT_EQ(f.island.get_pill_state(), "closing-content");  // at once
    f.at(8ms);
    f.tick();
    // The collapse does not go back from the width reached so far. It starts as if the pill had
    // been fully open, so the width jumps to 720 and the content becomes visible, with its
    // progress still at 0.
    EXPECT_DOUBLE_EQ(f.island.get_pill_width(), 720);  // the open size from the next tick
    EXPECT_DOUBLE_EQ(f.island.get_pill_progress(), 0);
    EXPECT_TRUE(f.island.get_content_visible());
    f.at(100ms);  // 108 ms after the request
    f.tick();
    EXPECT_EQ(f.island.get_pill_state(), "closing");
    EXPECT_FALSE(f.island.get_content_visible());
    // The steps add up: 8 + 100 + 361 = 469, one short of the 470 ms a collapse takes.
    f.at(361ms);  // 469 ms
    f.tick();
    EXPECT_EQ(f.island.get_pill_state(), "closing");
    // The island counts as expanded for the whole collapse; the flag falls together with the
    // change to closed.
    EXPECT_TRUE(f.island.get_expanded());
    f.at(1ms);  // 470 ms
    f.tick();
    EXPECT_EQ(f.island.get_pill_state(), "closed");
    EXPECT_FALSE(f.island.get_expanded());
    EXPECT_DOUBLE_EQ(f.island.get_pill_width(), 184);
    EXPECT_DOUBLE_EQ(f.island.get_pill_height(), 36);
    EXPECT_FALSE(f.anim.running());
}

TEST(PillAnimation, RequestsAcceptedByPhase) {
    struct Case {
        int collapse_ms;  // how far into a collapse the expand request comes
        const char* phase_after;
        float width_after;
    };
    const Case cases[] = {
        {40, "closing-content", 720},  // ignored during the first 80 ms
        {200, "opening", 184},         // restarts the opening from the idle size
    };
    for (const Case& c : cases) {
        Fixture f;
        retarget_pill(f.island, f.anim, true);
        // 1000 ms is past the 810 ms of the opening, so each collapse here starts from a settled
        // open pill.
        f.at(1000ms);
        f.tick();
        retarget_pill(f.island, f.anim, false);
        f.at(std::chrono::milliseconds(c.collapse_ms));
        f.tick();
        retarget_pill(f.island, f.anim, true);
        // The clock has not moved since the request, so an accepted one shows the very start of
        // the opening, 184 wide.
        f.tick();
        EXPECT_EQ(f.island.get_pill_state(), c.phase_after) << c.collapse_ms;
        EXPECT_FLOAT_EQ(f.island.get_pill_width(), c.width_after) << c.collapse_ms;
    }
    // Expand while open or opening, collapse while closed: nothing starts.
    Fixture f;
    retarget_pill(f.island, f.anim, false);
    EXPECT_FALSE(f.anim.running());
    EXPECT_EQ(f.island.get_pill_state(), "closed");
    retarget_pill(f.island, f.anim, true);
    f.at(100ms);
    // The start time was taken 100 ms ago. If the second request restarted the opening, it would
    // store the current time and the comparison would fail.
    const auto started = *f.anim.start;
    retarget_pill(f.island, f.anim, true);
    EXPECT_EQ(*f.anim.start, started);
}

TEST(PillAnimation, TargetsFromTheIslandSettings) {
    struct Case {
        double idle_w, idle_h, border;
        PillGeometry idle, open;
    };
    // The radius is kept between 0 and half the shorter side of each size: 200 becomes 36 / 2 = 18
    // when idle and 244 / 2 = 122 when open. Idle sides are at least 10, so 5 x 3 turns into 10 x
    // 10 and its radius of 9 into 5. The open size does not depend on the settings.
    const Case cases[] = {
        {184, 36, 9, {184, 36, 9}, {720, 244, 9}},
        {260, 36, 200, {260, 36, 18}, {720, 244, 122}},
        {260, 36, -4, {260, 36, 0}, {720, 244, 0}},
        {5, 3, 9, {10, 10, 5}, {720, 244, 9}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.island.set_idle_width(c.idle_w);
        f.island.set_idle_height(c.idle_h);
        f.island.set_border_radius(c.border);
        retarget_pill(f.island, f.anim, false);  // closed: nothing starts, targets refresh
        EXPECT_EQ(f.anim.idle_target, c.idle) << c.idle_w << " " << c.border;
        EXPECT_EQ(f.anim.open_target, c.open) << c.border;
        // A closed pill has no animation that would bring it to a new idle size, so the request
        // itself updates the current geometry and writes it to the island, without a tick.
        EXPECT_EQ(f.anim.current, c.idle);
        EXPECT_FLOAT_EQ(f.island.get_pill_width(), c.idle.width);
    }
}

TEST(PillAnimation, Curves) {
    struct Spring { float x, offset, expected; };
    // Input outside the range ends at 0 or 1: -0.5 with offset 0.1 is still below 0, and 0.96 with
    // offset 0.045 is 1.005, already past the end.
    const Spring springs[] = {
        {0, 0, 0}, {1, 0, 1}, {-0.5f, 0.1f, 0}, {0.96f, 0.045f, 1},
        {0.5f, -0.01f, 0.990238f}, {0.1f, 0, 0.394288f},
    };
    for (const Spring& s : springs)
        EXPECT_NEAR(spring_ease(s.x, s.offset), s.expected, 2e-5) << s.x << " " << s.offset;

    struct Bezier { float x1, y1, x2, y2, fraction, expected; };
    const Bezier beziers[] = {
        {0.25f, 0.1f, 0.25f, 1, 0.5f, 0.8024f},  // the CSS "ease" curve
        {0.3f, 0.3f, 0.7f, 0.7f, 0.37f, 0.37f},  // control points on the diagonal: linear
        {0.16f, 1, 0.3f, 1, 0, 0},
        {0.16f, 1, 0.3f, 1, 1, 1},
    };
    for (const Bezier& b : beziers)
        EXPECT_NEAR(cubic_bezier(b.x1, b.y1, b.x2, b.y2, b.fraction), b.expected, 1e-3) << b.x1 << " " << b.fraction;
    // The staging curve rises fast and never overshoots.
    float last = 0;
    // Content progress follows this curve, so a falling step would make the content flicker and a
    // value above 1 would leave its range.
    for (int i = 1; i <= 100; ++i) {
        const float v = cubic_bezier(0.16f, 1, 0.3f, 1, i / 100.0f);
        EXPECT_GE(v, last) << i;
        EXPECT_LE(v, 1.0f);
        last = v;
    }
    EXPECT_GT(cubic_bezier(0.16f, 1, 0.3f, 1, 0.3f), 0.8f);

    // Each axis on its own curve; t is clamped and t = 1 gives the target.
    const PillGeometry a{100, 20, 10}, b{200, 120, 30};
    // Exact equality, not a tolerance: the end of an animation has to be the target itself, or the
    // pill would settle slightly off its size.
    EXPECT_EQ(interpolate_pill(a, b, 1.5f, true), b);
    EXPECT_EQ(interpolate_pill(a, b, -1, false), interpolate_pill(a, b, 0, false));
    const PillGeometry mid = interpolate_pill(a, b, 0.1f, true);
    // At the same t the width, with a negative offset, is behind the height, and the radius is
    // ahead of both.
    EXPECT_NEAR(mid.width, 100 + 100 * spring_ease(0.1f, -0.01f), 1e-3);
    EXPECT_NEAR(mid.height, 20 + 100 * spring_ease(0.1f, 0.045f), 1e-3);
    EXPECT_NEAR(mid.radius, 10 + 20 * spring_ease(0.1f, 0.065f), 1e-3);
}

TEST(PillAnimation, GoneIslandIsLeftAlone) {
    Fixture f;
    // Started directly because retarget_pill needs an island. The phase must stay as begin_expand
    // left it when the tick has no window to write to.
    f.anim.begin_expand();
    pill_animation_tick(nullptr, f.anim);
    EXPECT_EQ(f.anim.phase, 1);
}
