// Where a rectangle of Qt's logical pixels lies in the display's own pixels,
// as assistive tools are told it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/accessibility/device_pixels.h"

namespace {

struct PixelCase {
    std::string name;
    QRect logical;
    QPoint origin;
    qreal ratio;
    QRect expected;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class DevicePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(DevicePixels, ScaleFromTheScreensCorner) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(lumox::ui::device_pixels(c.logical, c.origin, c.ratio), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DevicePixels,
    ::testing::Values(
        PixelCase{"unscaled", {588, 12, 40, 28}, {0, 0}, 1.0, {588, 12, 40, 28}},
        PixelCase{"double", {108, 12, 40, 28}, {0, 0}, 2.0, {216, 24, 80, 56}},
        PixelCase{"one_and_a_half", {268, 10, 40, 28}, {0, 0}, 1.5, {402, 15, 60, 42}},
        // A second screen right of the first: its corner stays, what lies beyond it doubles.
        PixelCase{"right_screen", {1930, 10, 100, 50}, {1920, 0}, 2.0, {1940, 20, 200, 100}},
        PixelCase{"left_screen", {-1270, 5, 10, 10}, {-1280, 0}, 2.0, {-1260, 10, 20, 20}},
        // Half pixels: each edge is rounded, so the far edge of one control is the near edge of the next.
        PixelCase{"odd_at_one_and_a_half", {3, 1, 3, 3}, {0, 0}, 1.5, {5, 2, 4, 4}},
        PixelCase{"empty_stays_empty", QRect(), {1920, 0}, 2.0, QRect()}),
    [](const auto& info) { return info.param.name; });

TEST(DevicePixels, NeighboursStayNeighboursAtOneAndAHalf) {
    for (int x = 0; x < 12; ++x) {
        const QRect left = lumox::ui::device_pixels({x, 0, 3, 5}, {0, 0}, 1.5);
        const QRect right = lumox::ui::device_pixels({x + 3, 0, 3, 5}, {0, 0}, 1.5);
        EXPECT_EQ(left.x() + left.width(), right.x()) << "at " << x;
    }
}

TEST(DevicePixels, WithoutAWindowTheRectangleIsAsGiven) {
    EXPECT_EQ(lumox::ui::device_pixels(QRect(10, 20, 30, 40), nullptr), QRect(10, 20, 30, 40));
}

}  // namespace
