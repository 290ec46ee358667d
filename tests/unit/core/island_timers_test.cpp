// Placement, hover-to-open and the published input areas, against a fake
// window system and an injected clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <limits>

#include "core/island_timers.h"
#include "native/island_hit_area.h"
#include "native/island_styling.h"
#include "platform/fake/fake_island_window.h"
#include "settings/settings.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

using namespace lumox::core;
using namespace std::chrono_literals;
using lumox::platform::FakeIslandWindow;
using lumox::platform::PixelPoint;
using lumox::platform::PixelRect;
using lumox::ui::VedudoWindow;

namespace {

// The island's window over the fake window system, the default hover
// values, and a clock the test moves.
struct IslandWindowRig {
    FakeIslandWindow fake;
    QQuickWindow window;
    VedudoWindow island;
    SteadyClock::time_point now{std::chrono::seconds(50)};

    IslandWindowRig() {
        lumox::process::hover_open_delay = 120;
        lumox::process::hover_close_delay = 500;
        lumox::process::opened_by_hotkey = false;
        window.resize(744, 244);
        window.show();
        island.attach_window(&window);
        // The size of the default settings, as start-up gives the island.
        island.set_idle_width(184);
        island.set_idle_height(36);
    }
};

struct Rig : IslandWindowRig {
    PlacementState placement;
    int expands = 0, collapses = 0;

    Rig() {
        island.on_expand_requested([this] { ++expands; island.set_expanded(true); });
        island.on_collapse_requested([this] { ++collapses; island.set_expanded(false); });
        placement.clock = [this] { return now; };
        tick();  // finds and places the window
    }
    void tick() { vedudo_placement_tick(&island, placement, fake); }
    void pointer(int x, int y) { fake.pointer = PixelPoint{x, y}; }
    void later(std::chrono::milliseconds ms) { now += ms; }
};

}  // namespace

TEST(VedudoPlacement, PlacesTheWindowOnlyWhenItMoved) {
    Rig r;
    EXPECT_EQ(r.fake.styled, 1);
    ASSERT_EQ(r.fake.placements.size(), 1u);
    EXPECT_EQ(r.fake.placements[0], (PixelRect{588, 0, 744, 244}));
    r.tick();
    EXPECT_EQ(r.fake.placements.size(), 1u);  // already there
    r.fake.window = PixelRect{10, 300, 744, 244};  // moved away by someone
    r.tick();
    ASSERT_EQ(r.fake.placements.size(), 2u);
    EXPECT_EQ(r.fake.placements[1], (PixelRect{588, 0, 744, 244}));

    r.fake.window_scale = 1.5;  // moved to a scaled screen
    r.tick();
    EXPECT_EQ(r.fake.placements.back(), (PixelRect{402, 0, 1116, 366}));
    EXPECT_FLOAT_EQ(lumox::native::island_geometry().dpi_scale, 1.5f);
    EXPECT_NE(lumox::process::vedudo_window_id.load(), 0u);
}

TEST(VedudoPlacement, HoverDelays) {
    struct Case {
        bool expanded_at_start;
        PixelPoint pointer;
        std::vector<int> run_ms;  // times of the runs after the first
        int expands, collapses;
        int acted_on_run;         // index of the run that acted, -1: none
    };
    // Idle pill 184 x 36 centred at 868..1052; zone margin 10.
    const Case cases[] = {
        {false, {960, 18}, {50, 100, 150}, 1, 0, 3},      // 120 ms: the fourth run
        {false, {858, 0}, {50, 100, 150}, 1, 0, 3},       // on the margin
        {false, {857, 0}, {50, 100, 150, 200}, 0, 0, -1}, // just outside
        {true, {960, 600}, {50, 450, 500}, 0, 1, 3},      // 500 ms after the first run outside
        {true, {960, 600}, {50, 450, 499}, 0, 0, -1},
        {true, {960, 250}, {600}, 0, 0, -1},              // open zone: 244 + 10 + 10 margin
    };
    for (const Case& c : cases) {
        Rig r;
        r.island.set_expanded(c.expanded_at_start);
        r.pointer(c.pointer.x, c.pointer.y);
        const auto t0 = r.now;
        r.tick();
        int acted = -1;
        for (size_t i = 0; i < c.run_ms.size(); ++i) {
            r.now = t0 + std::chrono::milliseconds(c.run_ms[i]);
            const int before = r.expands + r.collapses;
            r.tick();
            if (acted < 0 && r.expands + r.collapses > before) acted = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(r.expands, c.expands) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(r.collapses, c.collapses) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(acted, c.acted_on_run) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(VedudoPlacement, CountdownLeft) {
    struct Case {
        const char* what;
        bool expanded;
        bool hotkey;
        bool enabled;
        std::optional<std::chrono::microseconds> open_since_ago, close_since_ago;
        std::optional<int> left_ms;
    };
    const Case cases[] = {
        {"nothing counts down", false, false, true, {}, {}, {}},
        {"opening just started", false, false, true, 0us, {}, 120},
        {"opening 30 ms in", false, false, true, 30ms, {}, 90},
        {"a fraction before the end rounds up", false, false, true, 119'500us, {}, 1},
        {"opening due", false, false, true, 120ms, {}, 0},
        {"opening long overdue", false, false, true, 5s, {}, 0},
        {"closing 100 ms in", true, false, true, {}, 100ms, 400},
        {"an open island has no open countdown", true, false, true, 30ms, {}, {}},
        {"hotkey-opened: no close", true, true, true, {}, 100ms, {}},
        {"frozen: nothing", false, false, false, 30ms, {}, {}},
    };
    for (const Case& c : cases) {
        Rig r;
        r.island.set_expanded(c.expanded);
        lumox::process::opened_by_hotkey = c.hotkey;
        r.island.set_hover_enabled(c.enabled);
        if (c.open_since_ago) r.placement.open_since = r.now - *c.open_since_ago;
        if (c.close_since_ago) r.placement.close_since = r.now - *c.close_since_ago;
        const auto left = hover_countdown_left(r.island, r.placement, r.now);
        EXPECT_EQ(left.has_value(), c.left_ms.has_value()) << c.what;
        if (left && c.left_ms) {
            EXPECT_EQ(left->count(), *c.left_ms) << c.what;
        }
    }
    lumox::process::opened_by_hotkey = false;
}

TEST(VedudoPlacement, HoverZoneAndWindowFollowTheIdleSizeSliders) {
    struct Case {
        double width, height;
        PixelPoint pointer;
        bool hovered;
    };
    // Zone: the idle pill centred on x 960, 10 px of margin each side and below.
    const Case cases[] = {
        {184, 36, {857, 0}, false},  // the start-up size
        {400, 36, {750, 0}, true},   // wider: its left margin starts at 750
        {400, 36, {749, 0}, false},
        {400, 36, {1170, 46}, true}, // right and bottom margins
        {400, 36, {1170, 47}, false},
        {150, 100, {960, 110}, true}, // taller: reaches 100 + 10 down
        {150, 100, {874, 10}, false}, // narrower: 875 is its left margin
    };
    for (const Case& c : cases) {
        Rig r;
        r.island.set_idle_width(c.width);
        r.island.set_idle_height(c.height);
        r.pointer(c.pointer.x, c.pointer.y);
        r.tick();
        EXPECT_EQ(r.island.get_pill_hovered(), c.hovered) << c.width << "x" << c.height << " at " << c.pointer.x << ","
                                                          << c.pointer.y;
    }
    // Beyond 720 the window widens with the pill, as its QML size does.
    Rig r;
    r.island.set_idle_width(800);
    r.tick();
    EXPECT_EQ(r.fake.placements.back(), (PixelRect{548, 0, 824, 244}));
}

TEST(VedudoPlacement, FrozenIslandStillTracksTheHover) {
    Rig r;
    r.island.set_hover_enabled(false);
    r.pointer(960, 18);
    for (int i = 0; i < 10; ++i, r.later(50ms)) r.tick();
    EXPECT_EQ(r.expands, 0);
    EXPECT_TRUE(r.island.get_pill_hovered());
    r.island.set_expanded(true);
    r.pointer(960, 700);
    for (int i = 0; i < 20; ++i, r.later(50ms)) r.tick();
    EXPECT_EQ(r.collapses, 0);
    EXPECT_FALSE(r.island.get_pill_hovered());
}

TEST(VedudoPlacement, AutoHiddenPillWakesOnlyAtTheTopStrip) {
    Rig r;
    r.island.set_auto_hide(true);
    r.pointer(960, 20);  // 20 px below the top: not yet
    r.tick();
    EXPECT_FALSE(r.island.get_pill_hovered());
    r.pointer(960, 15);
    r.tick();
    EXPECT_TRUE(r.island.get_pill_hovered());
    r.pointer(960, 40);  // hovered: the full zone (36 + 2 x 10) applies
    r.tick();
    EXPECT_TRUE(r.island.get_pill_hovered());
    r.pointer(960, 47);
    r.tick();
    EXPECT_FALSE(r.island.get_pill_hovered());
}

TEST(VedudoPlacement, HotkeyOpenedIslandWaitsForTheFirstVisit) {
    Rig r;
    r.island.set_expanded(true);
    lumox::process::opened_by_hotkey = true;
    r.pointer(100, 900);
    for (int i = 0; i < 20; ++i, r.later(50ms)) r.tick();
    EXPECT_EQ(r.collapses, 0);
    r.pointer(960, 100);  // enters: cleared
    r.tick();
    EXPECT_FALSE(lumox::process::opened_by_hotkey.load());
    r.pointer(100, 900);
    for (int i = 0; i < 12; ++i, r.later(50ms)) r.tick();
    EXPECT_EQ(r.collapses, 1);
}

TEST(HoverTick, PublishesTheInputAreasOnChangeOnly) {
    Rig r;
    HoverState hover;
    const size_t after_setup = r.fake.input_areas.size();  // the idle pill at start
    EXPECT_EQ(after_setup, 1u);
    r.island.publish_hit_rect(184, 36, -1);
    EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
    ASSERT_EQ(r.fake.input_areas.size(), after_setup + 1);
    EXPECT_EQ(r.fake.input_areas.back(), (std::vector<PixelRect>{{280, -1, 184, 36}}));
    EXPECT_FALSE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.input_areas.size(), after_setup + 1);

    // Open on the clock tab: the split areas; a hidden pill: nothing.
    r.island.set_expanded(true);
    r.island.set_active_tab("clock");
    r.island.publish_hit_rect(720, 244, -1);
    EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.input_areas.back().size(), 3u);
    EXPECT_TRUE(lumox::native::island_geometry().split_hit_areas.load());
    // Any open popup (and the backdrop under it) takes the whole pill.
    using MenuFlag = void (VedudoWindow::*)(const bool&);
    for (MenuFlag open : {&VedudoWindow::set_notch_menu_open, &VedudoWindow::set_keep_awake_menu_open,
                          &VedudoWindow::set_add_city_menu_open, &VedudoWindow::set_remove_timezone_menu_open,
                          &VedudoWindow::set_shelf_item_menu_open}) {
        (r.island.*open)(true);
        EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
        EXPECT_EQ(r.fake.input_areas.back(), (std::vector<PixelRect>{{12, -1, 720, 244}}));
        (r.island.*open)(false);
        EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
        EXPECT_EQ(r.fake.input_areas.back().size(), 3u);
    }
    r.island.set_active_tab("stats");
    hover_tick(&r.island, hover, r.fake);
    EXPECT_EQ(r.fake.input_areas.back(), (std::vector<PixelRect>{{12, -1, 720, 244}}));
    r.island.publish_hit_rect(0, 0, -48);
    hover_tick(&r.island, hover, r.fake);
    EXPECT_TRUE(r.fake.input_areas.back().empty());
}

TEST(HoverTick, PublishesThePillAsDrawnWithItsCorners) {
    using Drawn = lumox::platform::FakeIslandWindow::Drawn;
    Rig r;
    HoverState hover;
    r.island.set_border_radius(20);
    // The idle pill hangs from the top edge: square above, round below.
    r.island.publish_hit_rect(184, 36, -1);
    hover_tick(&r.island, hover, r.fake);
    ASSERT_FALSE(r.fake.drawn_areas.empty());
    EXPECT_EQ(r.fake.drawn_areas.back(), (Drawn{{280, -1, 184, 36}, 0, 18}));
    const size_t once = r.fake.drawn_areas.size();
    EXPECT_FALSE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.drawn_areas.size(), once);

    // Open on the clock tab the input is split, but the whole panel is drawn;
    // the animation's radius wins, a floating pill is round above too.
    r.island.set_expanded(true);
    r.island.set_active_tab("clock");
    r.island.set_pill_radius(32);
    r.island.set_pill_shape("floating");
    r.island.publish_hit_rect(720, 244, 8);
    EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.drawn_areas.back(), (Drawn{{12, 8, 720, 244}, 32, 32}));
    // The radius alone changing while it animates is followed.
    r.island.set_pill_radius(30);
    EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.drawn_areas.back(), (Drawn{{12, 8, 720, 244}, 30, 30}));
    // Hidden: nothing is drawn.
    r.island.publish_hit_rect(0, 0, -48);
    hover_tick(&r.island, hover, r.fake);
    EXPECT_EQ(r.fake.drawn_areas.back().area.width, 0);
}

TEST(HoverTick, ACurvedPillIsDrawnWithItsFilletsAtTheWindowsScale) {
    using Drawn = lumox::platform::FakeIslandWindow::Drawn;
    Rig r;
    HoverState hover;
    r.island.set_border_radius(20);
    r.island.set_pill_shape("curved");
    r.island.publish_hit_rect(184, 36, -1);
    hover_tick(&r.island, hover, r.fake);
    EXPECT_EQ(r.fake.drawn_areas.back(), (Drawn{{280, -1, 184, 36}, 0, 18, 12}));
    // The shape alone changing is followed: another shape has none.
    r.island.set_pill_shape("edge");
    EXPECT_TRUE(hover_tick(&r.island, hover, r.fake));
    EXPECT_EQ(r.fake.drawn_areas.back().fillet, 0);
    r.island.set_pill_shape("curved");
    r.fake.window_scale = 1.5;
    hover_tick(&r.island, hover, r.fake);
    EXPECT_EQ(r.fake.drawn_areas.back().fillet, 18);
}

namespace {

// The runtime with its toolkit timers, on the real or the test's clock.
struct RuntimeRig : IslandWindowRig {
    std::unique_ptr<IslandRuntime> runtime;

    explicit RuntimeRig(bool test_clock) {
        ClockFn clock = SteadyClock::now;
        if (test_clock) clock = [this] { return now; };
        runtime = std::make_unique<IslandRuntime>(island, IslandStartValues{}, fake, clock);
        runtime->install_handlers();
        runtime->start();
    }
    // What the toolkit reports when the pointer crosses into or out of the
    // window's input areas; the pointer itself reports no motion (xdotool,
    // remote desktops, accessibility tools).
    void cross(QEvent::Type type, int x, int y) {
        fake.pointer = PixelPoint{x, y};
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(x - 588, y), QPointF(x - 588, y), QPointF(x, y));
            QCoreApplication::sendEvent(&window, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&window, &leave);
        }
    }
};

}  // namespace

TEST(IslandRuntime, PlacementRestsWhileThePointerIsStillOnTheIsland) {
    RuntimeRig r(false);
    r.island.set_expanded(true);
    r.fake.pointer = PixelPoint{960, 100};
    // A second of stillness after the window was found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.watching; }, 10000));
    EXPECT_TRUE(r.island.get_pill_hovered());
    r.fake.move_pointer(960, 700);  // a moving pointer wakes it
    EXPECT_FALSE(r.fake.watching);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.island.get_pill_hovered(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.island.get_expanded(); }, 5000));  // closed after the close delay
}

// Away from the island nothing polls: only pointer motion is watched, and
// motion into the hover zone (its margin and sides too) looks at once. The
// input region stays the pill, so clicks in the margin reach the windows
// below, with or without a compositor.
TEST(IslandRuntime, PlacementSleepsWhileThePointerIsAwayAndWakesAtTheZone) {
    RuntimeRig r(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000));  // the window was found
    r.island.publish_hit_rect(184, 36, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.runtime->placement_polls(); }, 5000));  // the pointer is at 0, 900
    EXPECT_TRUE(r.fake.watching);

    // Motion far from the island: still asleep, and once the pointer rests
    // the watch is back.
    r.fake.move_pointer(960, 700);
    EXPECT_FALSE(r.runtime->placement_polls());
    EXPECT_FALSE(r.island.get_pill_hovered());
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.watching; }, 5000));

    // The 184 x 36 pill spans 868..1051 and 0..35; the zone reaches 10 px
    // beyond it each side and below.
    struct Entry {
        const char* where;
        int x, y;
    };
    for (const Entry e : {Entry{"the pill", 960, 18}, Entry{"the margin below", 960, 42},
                          Entry{"the margin's last row", 960, 46}, Entry{"the left side", 860, 18},
                          Entry{"the right side", 1061, 30}}) {
        SCOPED_TRACE(e.where);
        r.fake.move_pointer(e.x, e.y);
        EXPECT_TRUE(r.island.get_pill_hovered());
        EXPECT_TRUE(r.runtime->placement_polls());
        EXPECT_EQ(r.runtime->countdown_run_ms(), 120);
        // Back away before the open delay is over: asleep again, collapsed.
        r.fake.pointer = PixelPoint{960, 700};
        ASSERT_TRUE(QTest::qWaitFor([&] { return !r.runtime->placement_polls(); }, 5000));
        EXPECT_FALSE(r.island.get_pill_hovered());
        EXPECT_FALSE(r.island.get_expanded());
    }
    // Just outside the zone: nothing.
    for (const PixelPoint p : {PixelPoint{960, 47}, PixelPoint{857, 18}, PixelPoint{1063, 18}}) {
        r.fake.move_pointer(p.x, p.y);
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.watching; }, 5000));
        EXPECT_FALSE(r.runtime->placement_polls()) << p.x << ", " << p.y;
        EXPECT_FALSE(r.island.get_pill_hovered()) << p.x << ", " << p.y;
    }

    // Into the margin, resting there: it opens the open delay after.
    r.fake.move_pointer(960, 42);
    r.now += 120ms;
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.island.get_expanded(); }, 5000));
    // Back away: it closes, then sleeps watching the motion again.
    r.fake.pointer = PixelPoint{960, 700};
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.runtime->countdown_run_ms() == 500; }, 5000));
    r.now += 500ms;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.island.get_expanded(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.runtime->placement_polls(); }, 5000));
    EXPECT_TRUE(r.fake.watching);

    // The window never took input beside the pill, in the margin or at its sides.
    ASSERT_FALSE(r.fake.input_areas.empty());
    for (const auto& areas : r.fake.input_areas) {
        EXPECT_FALSE(lumox::native::hit_areas_contain(areas, 372, 42));
        EXPECT_FALSE(lumox::native::hit_areas_contain(areas, 275, 18));
    }
}

// A pointer moving far from the island is looked at once a frame, however
// often its device reports, and only while it moves; it is seen entering
// the zone between two reports.
TEST(IslandRuntime, AMovingPointerAwayIsLookedAtOnceAFrame) {
    RuntimeRig r(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000));  // the window was found
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.runtime->placement_polls(); }, 5000));
    ASSERT_TRUE(r.fake.watching);
    const int reads = r.fake.pointer_reads;
    for (int i = 0; i < 50; ++i) r.fake.move_pointer(900 + i, 700);  // a burst of reports
    EXPECT_EQ(r.fake.pointer_reads, reads + 1);
    EXPECT_FALSE(r.fake.watching) << "the reports pause while the pointer moves";
    // Still again: back to waiting for motion, after a look that finds it
    // moved on (to 949) and one that finds it still.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.watching; }, 5000));
    EXPECT_EQ(r.fake.pointer_reads, reads + 3);
    EXPECT_FALSE(r.runtime->placement_polls());

    // Moving on into the margin while the reports pause: the next look sees it.
    r.fake.move_pointer(900, 600);
    r.fake.pointer = PixelPoint{960, 42};
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.island.get_pill_hovered(); }, 5000));
    EXPECT_TRUE(r.runtime->placement_polls());
    EXPECT_EQ(r.runtime->countdown_run_ms(), 120);
}

// The next look at a pointer moving away waits as long as the pointer needs
// to reach the zone at a fast flick's speed: near the zone once a frame, far
// from it a few times a second.
TEST(IslandRuntime, APointerFarFromTheZoneIsLookedAtLessOften) {
    const HoverZone zone{858, 0, 1061, 46};
    struct Case {
        PixelPoint at;
        int distance;
        long delay_ms;
    };
    const Case cases[] = {
        {{960, 20}, 0, 8},      // inside
        {{960, 60}, 14, 8},     // just below: once a frame
        {{960, 46 + 32}, 32, 8},
        {{960, 46 + 400}, 400, 100},
        {{100, 300}, 758, 189},  // the farther axis counts
        {{960, 1046}, 1000, 200},
        {{0, 1079}, 1033, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zone.distance(c.at), c.distance) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(glance_delay(zone.distance(c.at)).count(), c.delay_ms) << c.at.x << ", " << c.at.y;
    }
}

// Where pointer motion cannot be watched, a slow poll stands in for it.
TEST(IslandRuntime, WithoutMotionReportsASlowPollFindsTheMargin) {
    RuntimeRig r(true);
    r.fake.watch_supported = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000));  // the window was found
    r.fake.pointer = PixelPoint{960, 42};
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.island.get_pill_hovered(); }, 5000));
    EXPECT_EQ(r.runtime->countdown_run_ms(), 120);
}

TEST(IslandRuntime, CrossingLooksAtOnceAndCountdownsEndOnTime) {
    RuntimeRig r(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000));  // the window was found
    EXPECT_FALSE(r.runtime->countdown_run_ms());

    // Entering starts the open countdown at once, due after the open delay,
    // whatever the pace of the poll.
    r.cross(QEvent::Enter, 960, 18);
    EXPECT_TRUE(r.island.get_pill_hovered());
    EXPECT_EQ(r.runtime->countdown_run_ms(), 120);
    r.now += 30ms;  // the next poll finds 90 ms left
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.runtime->countdown_run_ms() == 90; }, 5000));
    EXPECT_FALSE(r.island.get_expanded());
    r.now += 90ms;
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.island.get_expanded(); }, 5000));
    EXPECT_FALSE(r.runtime->countdown_run_ms());

    // Leaving starts the close countdown at once.
    r.cross(QEvent::Leave, 960, 700);
    EXPECT_FALSE(r.island.get_pill_hovered());
    EXPECT_EQ(r.runtime->countdown_run_ms(), 500);
    r.now += 500ms;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.island.get_expanded(); }, 5000));
    EXPECT_FALSE(r.runtime->countdown_run_ms());  // nothing re-armed while the collapse ran
}

TEST(IslandRuntime, OpeningAPopupOnTheSplitTabsPublishesThePillAtOnce) {
    RuntimeRig r(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000)) << "the window was found";
    const auto areas = [&] { return r.fake.input_areas.empty() ? std::vector<PixelRect>{} : r.fake.input_areas.back(); };
    const std::vector<PixelRect> pill{{12, -1, 720, 244}};
    r.island.set_expanded(true);
    r.island.set_active_tab("media");
    r.island.publish_hit_rect(720, 244, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return areas().size() == 3; }, 5000));
    r.island.set_keep_awake_menu_open(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return areas() == pill; }, 5000)) << areas().size() << " areas";
    r.island.set_keep_awake_menu_open(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return areas().size() == 3; }, 5000)) << areas().size() << " areas";
}

// An opening's input areas are published at the event loop's next turn,
// not a hover tick later.
TEST(IslandRuntime, AnOpeningPublishesItsInputAreasAtOnce) {
    RuntimeRig r(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.fake.styled == 1; }, 10000)) << "the window was found";
    r.island.publish_hit_rect(720, 244, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.runtime->hover_polls(); }, 5000));
    const std::size_t published = r.fake.input_areas.size();
    r.island.set_active_tab("media");
    r.island.set_expanded(true);
    QCoreApplication::processEvents();  // runs what is due now; waits for no timer
    ASSERT_GT(r.fake.input_areas.size(), published);
    EXPECT_EQ(r.fake.input_areas.back().size(), 3u) << "the split areas of the media tab";
}

TEST(IslandStartValues, HandEditedSizesTheScreenCannotHoldAreCut) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, drawn;
    } cases[] = {{260, 260}, {800, 800}, {1e9f, kLargestIdleSide}, {inf, kLargestIdleSide}, {-40, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        lumox::settings::LumoxSettings s;
        s.appearance.idle_width = c.stored;
        s.appearance.idle_height = c.stored;
        const IslandStartValues v = island_start_values(s);
        EXPECT_FLOAT_EQ(v.idle_width, c.drawn) << c.stored;
        EXPECT_FLOAT_EQ(v.idle_height, c.drawn) << c.stored;
    }
}

TEST(IslandStartValues, FromTheSettings) {
    lumox::settings::LumoxSettings s;
    const IslandStartValues defaults = island_start_values(s);
    EXPECT_FLOAT_EQ(defaults.idle_width, 184);
    EXPECT_FLOAT_EQ(defaults.notch_opacity, 1.0f);  // 100 %
    EXPECT_EQ(defaults.shape, "curved");
    EXPECT_EQ(defaults.hover_open_delay, 120u);
    EXPECT_EQ(defaults.hover_close_delay, 500u);

    s.appearance.notch_opacity = 50;
    s.appearance.pill_offset = -20.7f;
    s.appearance.idle_pill_mode = "clock";
    s.hover.enabled = false;
    s.hover.close_delay = 800;
    const IslandStartValues v = island_start_values(s);
    EXPECT_FLOAT_EQ(v.notch_opacity, 0.5f);
    EXPECT_FLOAT_EQ(v.pill_offset_x, -20.7f);
    EXPECT_EQ(v.idle_pill_mode, "clock");

    VedudoWindow island;
    apply_island_start_values(island, v);
    EXPECT_EQ(lumox::process::hover_close_delay.load(), 800u);
    EXPECT_FALSE(island.get_hover_enabled());
    EXPECT_DOUBLE_EQ(island.get_notch_opacity(), 0.5);
    EXPECT_EQ(island.get_idle_pill_mode(), "clock");
}
