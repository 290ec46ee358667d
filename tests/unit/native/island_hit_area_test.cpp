// The island's interactive areas and its window placement, with the
// numbers of the window procedure and styling rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "native/island_hit_area.h"
#include "native/island_styling.h"

using namespace lumox::native;
using lumox::platform::PixelRect;

TEST(IslandHitArea, PointsAgainstThePillAndTheSplitAreas) {
    struct Case {
        HitInput in;
        int x, y;
        bool inside;
    };
    const HitInput pill{744, 184, 36, 0, false, 1.0};
    const HitInput split15{1116, 1080, 366, 0, true, 1.5};
    const HitInput clock{744, 720, 244, -1, true, 1.0};
    const HitInput clock_menu{744, 720, 244, -1, true, 1.0, true};
    const HitInput media_menu15{1116, 1080, 366, 0, true, 1.5, true};
    const Case cases[] = {
        // The pill rectangle: left = (744 - 184) / 2 = 280, right and bottom exclusive.
        {pill, 280, 0, true},
        {pill, 463, 35, true},
        {pill, 464, 10, false},
        {pill, 300, 36, false},
        {pill, 279, 10, false},
        // Split areas at scale 1.5, within the pill at x (1116 - 1080) / 2 = 18:
        // 42..1074 x 15..57, 42..558 x 75..324, 684..1074 x 75..324.
        {split15, 42, 15, true},
        {split15, 41, 15, false},
        {split15, 1074, 57, true},
        {split15, 1075, 57, false},
        {split15, 558, 324, true},
        {split15, 559, 100, false},
        {split15, 600, 100, false},  // between the blocks
        {split15, 684, 75, true},
        {split15, 683, 75, false},
        {split15, 1074, 324, true},
        {split15, 700, 325, false},
        {split15, 50, 60, false},    // between the tab bar and the panel
        // The open clock panel at scale 1, the pill at x 12 and y -1: the
        // areas end at the tab bar's and the panels' right edges (716, 372, 716).
        {clock, 400, 100, false},
        {clock, 300, 100, true},
        {clock, 716, 20, true},
        {clock, 717, 20, false},
        {clock, 27, 20, false},
        {clock, 372, 100, true},
        {clock, 373, 100, false},
        {clock, 456, 100, true},
        {clock, 455, 100, false},
        {clock, 716, 215, true},
        {clock, 716, 216, false},
        {clock, 300, 9, true},
        {clock, 300, 8, false},
        // A popup open on the split tabs: the whole pill, gaps included
        // (the notch menu's last row hangs below the left block).
        {clock_menu, 400, 100, true},
        {clock_menu, 300, 225, true},
        {clock_menu, 20, 42, true},
        {clock_menu, 12, -1, true},
        {clock_menu, 731, 242, true},
        {clock_menu, 732, 100, false},
        {clock_menu, 300, 243, false},
        {clock_menu, 11, 100, false},
        {media_menu15, 600, 100, true},
        {media_menu15, 18, 365, true},
        {media_menu15, 17, 100, false},
        {{744, 0, 0, -1, true, 1.0, true}, 400, 100, false},
        // Nothing published yet, or a faded-out pill: all click-through.
        {{744, 0, 36, 0, false, 1.0}, 372, 10, false},
        {{744, 184, 0, 0, false, 1.0}, 372, 0, false},
        {{744, 0, 0, 0, true, 1.0}, 300, 100, false},
        {{0, 184, 36, 0, false, 1.0}, 10, 10, false},
        // An auto-hiding pill part way up: its top is above the window.
        {{744, 184, 36, -20, false, 1.0}, 300, 15, true},
        {{744, 184, 36, -20, false, 1.0}, 300, 16, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit_areas_contain(island_hit_areas(c.in), c.x, c.y), c.inside)
            << c.x << "," << c.y << " split " << c.in.split << " popup " << c.in.popup << " scale " << c.in.scale;
}

TEST(IslandHitArea, PixelRounding) {
    struct Case { double v; int px; };
    const Case cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-20.7 * 1.5, -31}, {std::nan(""), 0},
        {1e12, std::numeric_limits<int>::max()}, {-1e12, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(lumox::round_px(c.v), c.px) << c.v;
}

TEST(IslandPlacement, WindowRectOnItsMonitor) {
    struct Case {
        PixelRect monitor;
        double scale;
        float offset_x, offset_y, idle_w, idle_h;
        PixelRect expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 1.0, 0, 0, 184, 36, {588, 0, 744, 244}},
        {{0, 0, 1920, 1080}, 1.5, 0, 0, 184, 36, {402, 0, 1116, 366}},
        {{0, 0, 2560, 1440}, 1.25, 0, 0, 184, 36, {815, 0, 930, 305}},
        {{0, 0, 1921, 1080}, 1.0, 0, 0, 184, 36, {588, 0, 744, 244}},          // odd free width: left
        {{0, 0, 1920, 1080}, 1.5, -100, 0, 184, 36, {252, 0, 1116, 366}},      // 150 px left
        {{0, 0, 1920, 1080}, 1.0, 0, 0, 800, 300, {548, 0, 824, 300}},         // wider and taller
        {{1920, 100, 1280, 1024}, 1.0, 10, 5, 184, 36, {2198, 105, 744, 244}}, // second monitor
    };
    for (const Case& c : cases) {
        const auto rect = island_window_rect(c.monitor, c.scale, c.offset_x, c.offset_y, c.idle_w, c.idle_h);
        ASSERT_TRUE(rect.has_value());
        EXPECT_EQ(*rect, c.expected) << c.scale << " " << c.offset_x << " " << c.monitor.width;
    }
    EXPECT_FALSE(island_window_rect({0, 0, 1920, 1080}, 0.0, 0, 0, 184, 36).has_value());
}
