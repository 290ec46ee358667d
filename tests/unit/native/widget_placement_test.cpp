// Where desktop widgets stand: placement from a stored logical position and
// the measurement back, at scales 1, 1.25 and 1.5 — a position survives
// any number of round trips — plus the clamps, sizes and default row.
#include "native/widget_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "native/widget_clock_texts.h"
#include "util/numbers.h"

namespace lumox::native {
namespace {

const PixelRect kMonitor{0, 0, 1920, 1080};

TEST(WidgetPlacement, StoredPositionsSurviveRoundTripsAtEveryScale) {
    for (const double scale : {1.0, 1.25, 1.5}) {
        for (const WidgetEdge edge : {WidgetEdge::right, WidgetEdge::left}) {
            for (const double stored : {1.0, 7.0, 40.0, 43.0, 44.0, 86.0, 333.0}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", stored " << stored << ", edge "
                                                << (edge == WidgetEdge::right ? "right" : "left"));
                const int w = round_px(240 * scale), h = round_px(138 * scale);
                WidgetPosition p{stored, stored};
                for (int trip = 0; trip < 5; ++trip) {
                    const PixelPoint at = widget_origin(kMonitor, w, h, p, scale, edge);
                    p = measured_widget_position(kMonitor, {at.x, at.y, w, h}, scale, edge);
                }
                EXPECT_EQ(p, (WidgetPosition{stored, stored})) << "no creep";
            }
        }
    }
}

TEST(WidgetPlacement, PhysicalPositionsRoundToTheNearestPixel) {
    struct Case {
        double scale;
        WidgetPosition stored;
        int width, height;
        PixelPoint expected;
    } cases[] = {
        // 40 x 1.25 = 50 from the right edge of a 300 px window; 60 x 1.25 = 75.
        {1.25, {40, 60}, 300, 172, {1920 - 300 - 50, 75}},
        // 43 x 1.25 = 53.75 rounds up (truncation would give 53 and creep).
        {1.25, {43, 43}, 300, 172, {1920 - 300 - 54, 54}},
        {1.5, {43, 43}, 360, 207, {1920 - 360 - 65, 65}},
        {1.0, {0.01, 0.01}, 240, 138, {1920 - 240, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(widget_origin(kMonitor, c.width, c.height, c.stored, c.scale, WidgetEdge::right), c.expected);
    }
}

TEST(WidgetPlacement, TheMonitorHoldsTheWholeWidget) {
    const PixelRect monitor{1920, 0, 1280, 1024};  // a second monitor to the right
    // Beyond the room: against the far edge; negative: against the near edge.
    EXPECT_EQ(widget_origin(monitor, 300, 172, {5000, 5000}, 1.25, WidgetEdge::right), (PixelPoint{1920, 1024 - 172}));
    EXPECT_EQ(widget_origin(monitor, 300, 172, {-20, -20}, 1.25, WidgetEdge::right), (PixelPoint{1920 + 1280 - 300, 0}));
    EXPECT_EQ(widget_origin(monitor, 260, 160, {5000, 10}, 1.0, WidgetEdge::left), (PixelPoint{1920 + 1280 - 260, 10}));
    // Wider than the monitor: against its near edge.
    EXPECT_EQ(widget_origin(monitor, 2000, 172, {40, 0}, 1.0, WidgetEdge::left).x, 1920);
    EXPECT_EQ(widget_origin(monitor, 2000, 172, {40, 0}, 1.0, WidgetEdge::right).x, 1920 + 1280 - 2000);
}

TEST(WidgetPlacement, MeasurementsAreClampedToTheMonitorAndFlushEdgesStayPlaced) {
    // Dragged partly past the right edge and above the top.
    EXPECT_EQ(measured_widget_position(kMonitor, {1800, -50, 240, 138}, 1.0, WidgetEdge::right),
              (WidgetPosition{0, 0}));
    // 300 physical pixels from the right edge at scale 1.5 is 200.
    EXPECT_EQ(measured_widget_position(kMonitor, {1920 - 300 - 360, 90, 360, 207}, 1.5, WidgetEdge::right),
              (WidgetPosition{200, 60}));
    // Beyond the right edge, measured from the left: the clamped room.
    EXPECT_EQ(measured_widget_position(kMonitor, {1900, 200, 260, 160}, 1.0, WidgetEdge::left),
              (WidgetPosition{1920 - 260, 200}));
    // 0 would read as "not placed yet": the stored value still places at 0.
    EXPECT_GT(stored_clock_coordinate(0), 0);
    EXPECT_EQ(stored_clock_coordinate(12), 12);
    EXPECT_EQ(widget_origin(kMonitor, 360, 207, {stored_clock_coordinate(0), 0}, 1.5, WidgetEdge::right).x,
              1920 - 360);
}

TEST(WidgetPlacement, APlaceIsKeptOnlyForAWindowOnItsMonitor) {
    const PixelRect monitor{1920, 0, 1920, 1080};  // the right one of two
    const struct {
        PixelRect window;
        bool on;
    } cases[] = {
        {{2000, 100, 240, 138}, true},
        {{1700, 100, 240, 138}, true},    // partly over the left edge
        {{1680, 100, 240, 138}, false},   // just left of it (on the other monitor)
        {{-300, 720, 240, 138}, false},   // beyond the screen's left edge
        {{3839, 1079, 240, 138}, true},   // its last pixel
        {{3840, 500, 240, 138}, false},
        {{2000, -138, 240, 138}, false},  // above the top
        {{2000, 100, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stands_on_monitor(monitor, c.window), c.on) << c.window.x << "," << c.window.y;
}

// Where a clock widget window of 240 x 138 lands over screen layouts: at
// its default place it follows the island's monitor, with a stored place it
// keeps the monitor it stands on (the one the toolkit gave the new window).
TEST(WidgetPlacement, DefaultPlacesFollowTheIslandsMonitor) {
    const PixelRect left{0, 0, 1920, 1080}, right{1920, 0, 1920, 1080};
    const PixelRect big_right{1920, 0, 2560, 1440}, small_left{0, 0, 1280, 720};
    const struct {
        const char* layout;
        PixelRect own;
        std::optional<PixelRect> island;
        double pos_x, pos_y;  // the stored clock instance's place
        PixelPoint origin;
    } cases[] = {
        {"one monitor", left, left, 0, 0, {1920 - 240 - 40, 120}},
        {"one monitor, stored place", left, left, 300, 500, {1920 - 240 - 300, 500}},
        {"island on the right", left, right, 0, 0, {3840 - 240 - 40, 120}},
        {"island on the left", right, left, 0, 0, {1920 - 240 - 40, 120}},
        {"island on a larger right monitor", small_left, big_right, 0, 0, {4480 - 240 - 40, 120}},
        {"island on a smaller left monitor", big_right, small_left, 0, 0, {1280 - 240 - 40, 120}},
        {"not-a-number reads as no place", left, right, std::nan(""), -5, {3840 - 240 - 40, 120}},
        {"stored place stays on its monitor", left, right, 300, 500, {1920 - 240 - 300, 500}},
        {"a stored x alone is a place", left, right, 300, 0, {1920 - 240 - 300, 120}},
        {"a stored y alone is a place", left, right, 0, 500, {1920 - 240 - 40, 500}},
        {"island monitor unknown", left, std::nullopt, 0, 0, {1920 - 240 - 40, 120}},
        {"island monitor empty", left, PixelRect{}, 0, 0, {1920 - 240 - 40, 120}},
    };
    for (const auto& c : cases) {
        settings::WidgetSettings widgets;
        widgets.clock_instances.resize(1);
        widgets.clock_instances[0].size = "M";
        widgets.clock_instances[0].pos_x = c.pos_x;
        widgets.clock_instances[0].pos_y = c.pos_y;
        const PixelRect monitor = widget_home_monitor(c.own, c.island, clock_widget_at_default_place(widgets, 0));
        EXPECT_EQ(widget_origin(monitor, 240, 138, clock_widget_position(widgets, 0), 1.0, WidgetEdge::right), c.origin)
            << c.layout;
    }
}

TEST(WidgetPlacement, SizeNamesAndTheDefaultRow) {
    EXPECT_EQ(widget_size_for("S"), (WidgetSize{180, 104}));
    EXPECT_EQ(widget_size_for("M"), (WidgetSize{240, 138}));
    EXPECT_EQ(widget_size_for("L"), (WidgetSize{320, 184}));
    EXPECT_EQ(widget_size_for("XL"), (WidgetSize{400, 230}));
    EXPECT_EQ(widget_size_for("xl"), (WidgetSize{240, 138})) << "exact names; any other is M";
    EXPECT_EQ(widget_size_for(""), (WidgetSize{240, 138}));

    settings::WidgetSettings widgets;
    widgets.clock_instances.resize(2);
    widgets.clock_instances[0].size = "M";
    widgets.clock_instances[1].size = "L";
    EXPECT_EQ(clock_widget_position(widgets, 0), (WidgetPosition{40, 120}));
    EXPECT_EQ(clock_widget_position(widgets, 2), (WidgetPosition{40 + 260 + 340, 160}));
    widgets.clock_instances[1].pos_x = 90;
    widgets.clock_instances[1].pos_y = std::nan("");
    EXPECT_EQ(clock_widget_position(widgets, 1), (WidgetPosition{90, 140})) << "each stored coordinate on its own";
}

TEST(WidgetPlacement, TheLegacyBasePositionUndoesThePerIndexOffset) {
    // Clock widget 2 whose right edge is 700 from the monitor's and whose top is 100 below its top.
    EXPECT_EQ(legacy_clock_base_position(kMonitor, {1920 - 700 - 240, 100, 240, 138}, 1.0, 2),
              (WidgetPosition{172, 52}));
}

TEST(ClockWidgetTexts, FormsOfTheTime) {
    CivilTime morning{2026, 5, 20, 7, 5, 9, 3};
    CivilTime afternoon{2026, 1, 5, 19, 30, 0, 1};
    settings::ClockInstanceSettings h24;  // 24-hour, seconds, am/pm flag
    settings::ClockInstanceSettings h12 = h24;
    h12.show_cpu = false;
    settings::ClockInstanceSettings h12_plain = h12;
    h12_plain.show_ram = false;
    h12_plain.show_battery = false;
    EXPECT_EQ(clock_widget_texts(h24, morning), (ClockWidgetTexts{"07:05:09", "", "Wednesday, 20 May"}));
    EXPECT_EQ(clock_widget_texts(h12, morning), (ClockWidgetTexts{"7:05:09", "am", "Wednesday, 20 May"}));
    EXPECT_EQ(clock_widget_texts(h12, afternoon), (ClockWidgetTexts{"7:30:00", "pm", "Monday,  5 January"}));
    EXPECT_EQ(clock_widget_texts(h12_plain, afternoon), (ClockWidgetTexts{"7:30", "", "Monday,  5 January"}));
}

}  // namespace
}  // namespace lumox::native
