#include <gtest/gtest.h>

#include "platform/rounded_shape.h"

using lumox::platform::fillet_rows;
using lumox::platform::PixelRect;
using lumox::platform::rounded_rect_rows;

namespace {

bool covers(const std::vector<PixelRect>& rows, int x, int y) {
    for (const PixelRect& r : rows)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    return false;
}

}  // namespace

TEST(RoundedShape, SquareCornersAreTheRectangle) {
    EXPECT_EQ(rounded_rect_rows({10, 20, 30, 40}, 0, 0), (std::vector<PixelRect>{{10, 20, 30, 40}}));
    EXPECT_TRUE(rounded_rect_rows({10, 20, 0, 40}, 5, 5).empty());
    EXPECT_TRUE(rounded_rect_rows({10, 20, 30, -1}, 5, 5).empty());
}

TEST(RoundedShape, CornersAreCutAndTheMiddleIsWhole) {
    // A pill hanging from the top: square above, round below.
    const PixelRect pill{100, 0, 200, 40};
    const auto rows = rounded_rect_rows(pill, 0, 20);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {100, 0, true},    {299, 0, true},    // square top corners
        {100, 19, true},   {299, 19, true},   // above the curve the sides are whole
        {100, 39, false},  {299, 39, false},  // the bottom corners are cut away
        {102, 37, false},  {297, 37, false},  //   near the corner too
        {200, 39, true},   {120, 39, true},   // the bottom edge between the curves
        {106, 34, true},   {293, 34, true},   // inside the curve
        {99, 10, false},   {300, 10, false},  {200, 40, false},  // outside the rectangle
    };
    for (const Case& c : cases) EXPECT_EQ(covers(rows, c.x, c.y), c.inside) << c.x << "," << c.y;
    // Every row stays inside the rectangle and they do not overlap.
    int height = 0;
    for (const PixelRect& r : rows) {
        EXPECT_GE(r.x, pill.x);
        EXPECT_LE(r.x + r.width, pill.x + pill.width);
        height += r.height;
    }
    EXPECT_EQ(height, pill.height);
}

TEST(RoundedShape, RadiiAreCappedAtHalfTheSides) {
    // A 20 px high pill asked for radius 50 is a stadium: round ends of radius 10.
    const auto rows = rounded_rect_rows({0, 0, 100, 20}, 50, 50);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_TRUE(covers(rows, 50, 0));
    EXPECT_FALSE(covers(rows, 0, 0));
    EXPECT_TRUE(covers(rows, 0, 10));   // the middle of the round end reaches the side
    EXPECT_FALSE(covers(rows, 99, 19));
    // Symmetric top to bottom.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i].x, rows[19 - i].x) << i;
}

TEST(RoundedShape, FilletsFlareFromThePillsTopCornersIntoTheEdgeAbove) {
    // The pill hangs one pixel above the window; the 12 px boxes start at the
    // window's top and overlap the pill's sides by 1.
    const PixelRect pill{100, -1, 200, 36};
    const auto rows = fillet_rows(pill, 12);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {99, 0, true},    {93, 0, true},    {300, 0, true},   {306, 0, true},   // the top row, wide
        {92, 0, false},   {89, 0, false},   {307, 0, false},  {310, 0, false},  // beyond the curve
        {99, 4, true},    {300, 4, true},   {98, 4, false},   {301, 4, false},  // narrowing down the side
        {99, 6, false},   {300, 6, false},  {99, 11, false},                    // the curve's thin end
        {99, -1, false},  {300, -1, false},                                      // above the boxes
    };
    for (const Case& c : cases) EXPECT_EQ(covers(rows, c.x, c.y), c.inside) << c.x << "," << c.y;
    // Only beside the pill, each row as wide as the one below it or wider.
    for (const PixelRect& r : rows) {
        EXPECT_TRUE(r.x + r.width <= pill.x || r.x >= pill.x + pill.width) << r.x;
        EXPECT_EQ(r.height, 1);
    }
    for (size_t i = 2; i < rows.size(); ++i) EXPECT_LE(rows[i].width, rows[i - 2].width) << i;

    // Twice the pixels: twice the box, overlapping by 2.
    const auto scaled = fillet_rows({200, -2, 400, 72}, 24);
    EXPECT_TRUE(covers(scaled, 199, 0));
    EXPECT_TRUE(covers(scaled, 186, 0));
    EXPECT_FALSE(covers(scaled, 178, 0));
    EXPECT_FALSE(covers(scaled, 199, -1));

    EXPECT_TRUE(fillet_rows(pill, 0).empty());
    EXPECT_TRUE(fillet_rows({100, -1, 0, 0}, 12).empty());
}
