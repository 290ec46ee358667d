// The box layout rule that places the island's rows and columns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/layout/box_layout.h"

namespace {

using lumox::ui::Align;
using lumox::ui::BoxSpec;
using lumox::ui::LayoutInfo;
using lumox::ui::Span;

LayoutInfo fixed(double size) {
    LayoutInfo info = LayoutInfo::fixed(size);
    info.stretch = 0;
    return info;
}
LayoutInfo flexible(double preferred, double stretch = 1, double min = 0,
                    double max = LayoutInfo{}.max) {
    LayoutInfo info;
    info.preferred = preferred;
    info.stretch = stretch;
    info.min = min;
    info.max = max;
    return info;
}

struct Case {
    std::string name;
    BoxSpec box;
    std::vector<LayoutInfo> cells;
    std::vector<Span> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SolveBox : public ::testing::TestWithParam<Case> {};

TEST_P(SolveBox, PlacesCells) {
    const Case& c = GetParam();
    const std::vector<Span> got = lumox::ui::solve_box(c.box, c.cells);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].pos, c.expected[i].pos, 1e-6) << "cell " << i;
        EXPECT_NEAR(got[i].size, c.expected[i].size, 1e-6) << "cell " << i;
    }
}

const double third = 394.0 / 3;

INSTANTIATE_TEST_SUITE_P(
    Rule, SolveBox,
    ::testing::Values(
        // The expanded content column: margins 10 and 12, rows 28, 8, 186.
        Case{"content_column", {244, 10, 12, 0, Align::Stretch}, {fixed(28), fixed(8), fixed(186)},
             {{10, 28}, {38, 8}, {46, 186}}},
        // Stats cards: preferred widths, the rest shared equally by stretch 1.
        Case{"stretch_shares_rest_equally", {688, 0, 0, 12, Align::Stretch},
             {flexible(80, 1, 80), flexible(100, 1, 100), flexible(90, 1, 90)},
             {{0, 80 + third}, {92 + third, 100 + third}, {204 + 2 * third, 90 + third}}},
        // Stretch in proportion, a capped cell hands its share on.
        Case{"stretch_proportional", {100, 0, 0, 0, Align::Stretch}, {flexible(0, 1), flexible(0, 3)},
             {{0, 25}, {25, 75}}},
        Case{"stretch_cap_hands_on", {100, 0, 0, 0, Align::Stretch}, {flexible(0, 1, 0, 10), flexible(0, 1)},
             {{0, 10}, {10, 90}}},
        // Cells without stretch keep their size while another can grow.
        Case{"zero_stretch_keeps_size", {200, 0, 0, 18, Align::Stretch}, {fixed(140), flexible(0, 1, 0)},
             {{0, 140}, {158, 42}}},
        // None of the cells stretches: the room is shared equally.
        Case{"no_stretch_shares_equally", {100, 0, 0, 0, Align::Stretch}, {flexible(10, 0), flexible(30, 0)},
             {{0, 40}, {40, 60}}},
        // Too large for the room: shrink by stretch, never below the minimum.
        Case{"shrink_to_fit", {150, 0, 0, 0, Align::Start}, {flexible(100), flexible(100)}, {{0, 75}, {75, 75}}},
        Case{"shrink_stops_at_minimum", {150, 0, 0, 0, Align::Stretch}, {flexible(100, 1, 90), flexible(100)},
             {{0, 90}, {90, 60}}},
        // Fixed cells that do not fit keep their size and overflow.
        Case{"home_row_with_calendar", {688, 0, 0, 24, Align::Start}, {fixed(340), fixed(1), fixed(300)},
             {{0, 340}, {364, 1}, {389, 300}}},
        // Start: the panel buttons home and clock.
        Case{"start", {100, 0, 0, 14, Align::Start}, {fixed(24), fixed(24)}, {{0, 24}, {38, 24}}},
        // End, center: the spare room goes before the cells, or half of it.
        Case{"end", {200, 0, 0, 14, Align::End}, {fixed(24), fixed(24), fixed(70)},
             {{54, 24}, {92, 24}, {130, 70}}},
        Case{"center", {186, 0, 0, 9, Align::Center}, {fixed(40), fixed(25), fixed(30)},
             {{36.5, 40}, {85.5, 25}, {119.5, 30}}},
        Case{"center_with_padding", {100, 10, 30, 0, Align::Center}, {fixed(20)}, {{30, 20}}},
        // Space-between: the tab row's two groups at the two edges.
        Case{"space_between", {688, 0, 0, 0, Align::SpaceBetween}, {flexible(178, 0), flexible(146, 0)},
             {{0, 178}, {542, 146}}},
        Case{"space_between_empty_left", {688, 0, 0, 0, Align::SpaceBetween}, {flexible(0, 0), flexible(146, 0)},
             {{0, 0}, {542, 146}}},
        Case{"space_between_single_cell", {100, 5, 0, 0, Align::SpaceBetween}, {fixed(20)}, {{5, 20}}},
        Case{"space_around", {100, 0, 0, 0, Align::SpaceAround}, {fixed(20), fixed(20)}, {{15, 20}, {65, 20}}},
        Case{"space_evenly", {100, 0, 0, 0, Align::SpaceEvenly}, {fixed(20), fixed(20)}, {{20, 20}, {60, 20}}},
        // Percent limits are of the inner size less the spacings.
        Case{"max_percent", {110, 0, 0, 10, Align::Stretch},
             [] {
                 LayoutInfo a = flexible(0);
                 a.max_percent = 25;
                 return std::vector<LayoutInfo>{a, flexible(0)};
             }(),
             {{0, 25}, {35, 75}}},
        Case{"min_percent", {100, 0, 0, 0, Align::Start},
             [] {
                 LayoutInfo a = flexible(10, 0);
                 a.min_percent = 50;
                 return std::vector<LayoutInfo>{a};
             }(),
             {{0, 50}}},
        Case{"no_cells", {100, 0, 0, 14, Align::Stretch}, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BoxInfo, SumsAlongAndTakesLargestAcross) {
    const std::vector<LayoutInfo> cells{fixed(24), fixed(24), flexible(70, 0, 60)};
    const LayoutInfo end = lumox::ui::box_info_along({0, 0, 0, 14, Align::End}, cells);
    EXPECT_DOUBLE_EQ(end.min, 24 + 24 + 60 + 28);
    EXPECT_DOUBLE_EQ(end.preferred, 24 + 24 + 70 + 28);
    EXPECT_EQ(end.max, LayoutInfo{}.max) << "only a stretch layout bounds its maximum";
    EXPECT_DOUBLE_EQ(end.stretch, 0);

    const LayoutInfo stretch = lumox::ui::box_info_along({0, 4, 4, 6, Align::Stretch}, {fixed(10), fixed(20)});
    EXPECT_DOUBLE_EQ(stretch.max, 10 + 20 + 6 + 8);

    const LayoutInfo across = lumox::ui::box_info_across(12, 12, {flexible(30, 1, 5), flexible(10, 1, 20)});
    EXPECT_DOUBLE_EQ(across.min, 20 + 24);
    EXPECT_DOUBLE_EQ(across.preferred, 30 + 24);
}

TEST(BoxInfo, MergeTakesTheTighterOfEach) {
    LayoutInfo picture = flexible(512, 0);
    LayoutInfo column = flexible(100, 1, 40, 600);
    column.max_percent = 80;
    const LayoutInfo m = lumox::ui::merge(picture, column);
    EXPECT_DOUBLE_EQ(m.min, 40);
    EXPECT_DOUBLE_EQ(m.preferred, 512);
    EXPECT_DOUBLE_EQ(m.max, 600);
    EXPECT_DOUBLE_EQ(m.max_percent, 80);
    EXPECT_DOUBLE_EQ(m.stretch, 0);
}

TEST(BoxInfo, AlignNames) {
    EXPECT_EQ(lumox::ui::align_from_name("space-between"), Align::SpaceBetween);
    EXPECT_EQ(lumox::ui::align_from_name("end"), Align::End);
    EXPECT_EQ(lumox::ui::align_from_name("bogus"), Align::Stretch);
}

}  // namespace
