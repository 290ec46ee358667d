// History graphs fitted to their boxes, and the meter value texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/layout/path_fit.h"

namespace {

using lumox::ui::fit_path;
using lumox::ui::path_bounds;
using lumox::ui::PathBounds;

TEST(PathFit, BoundsOfHistoryPaths) {
    // Samples between 40 and 60 percent: y = 95 - 0.8 x percent.
    const QString line = "M 0 63 L 50 47 L 100 55";
    EXPECT_EQ(path_bounds(line), (PathBounds{0, 47, 100, 63}));
    EXPECT_EQ(path_bounds(line + " L 100 100 L 0 100 Z"), (PathBounds{0, 47, 100, 100}));
    EXPECT_EQ(path_bounds("M0,95L100,15"), (PathBounds{0, 15, 100, 95})) << "commas and no blanks";
    EXPECT_EQ(path_bounds("M 0 10 20 30"), (PathBounds{0, 10, 20, 30})) << "implicit line after a move";
}

TEST(PathFit, UnreadableOrEmptyDataDrawsNothing) {
    for (const char* data : {"", "   ", "M 0", "C 1 2 3 4 5 6", "10 20", "M 0 nan"}) {
        EXPECT_FALSE(path_bounds(data).has_value()) << data;
        EXPECT_EQ(fit_path(data, 200, 126), "") << data;
    }
}

TEST(PathFit, FitsEachPathByItsOwnBounds) {
    // The line's box is stretched over the whole graph; the area's box reaches y 100.
    EXPECT_EQ(fit_path("M 0 63 L 50 47 L 100 55", 200, 160), "M 0 160 L 100 0 L 200 80");
    EXPECT_EQ(fit_path("M 0 63 L 50 47 L 100 55 L 100 100 L 0 100 Z", 200, 106),
              "M 0 32 L 100 0 L 200 16 L 200 106 L 0 106 Z");
}

TEST(PathFit, FitsALineByItsAreasBounds) {
    // The line takes the area's box, so its points are the area's first ones.
    EXPECT_EQ(lumox::ui::fit_path_by("M 0 63 L 50 47 L 100 55", "M 0 63 L 50 47 L 100 55 L 100 100 L 0 100 Z",
                                     200, 106),
              "M 0 32 L 100 0 L 200 16");
    EXPECT_EQ(lumox::ui::fit_path_by("M 0 63 L 100 55", "", 200, 106), "") << "no area, no line";
    EXPECT_EQ(lumox::ui::fit_path_by("", "M 0 63 L 100 100", 200, 106), "");
}

TEST(PathFit, FlatLineLandsOnTheTop) {
    // A constant load: no vertical extent, so the line sits at the graph's top,
    // where the area's top edge is.
    EXPECT_EQ(fit_path("M 0 95 L 100 95", 200, 126), "M 0 0 L 200 0");
    EXPECT_EQ(fit_path("M 0 40", 50, 50), "M 0 0");
}

TEST(PercentText, RoundsToOneDecimalHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{23.44, "23.4%"}, {23.0, "23%"}, {100, "100%"}, {99.96, "100%"}, {0.04, "0%"},
                          {12.05, "12.1%"}, {0, "0%"},      {0.05, "0.1%"}, {-0.04, "0%"},  {7.25, "7.3%"},
                          {55.55, "55.6%"}, {1e-9, "0%"}};
    for (const Case& c : cases) EXPECT_EQ(lumox::ui::percent_text(c.value), c.text) << c.value;
    EXPECT_EQ(lumox::ui::percent_text(std::numeric_limits<double>::quiet_NaN()), "N/A");
}

// The graphs fit their paths as they paint, without the text between: the
// same points, number for number, as the fitted text read back, for every
// case of fitting (a flat line, a single point, a line fitted by its area, a
// path without points).
TEST(PathFit, FittedPainterPathIsTheFittedTextReadBack) {
    struct Case {
        const char* data;
        const char* reference;
        double width, height;
    };
    const Case cases[] = {
        {"M 0 63 L 50 47 L 100 55", "M 0 63 L 50 47 L 100 55 L 100 100 L 0 100 Z", 197.3, 126},
        {"M 0 63 L 50 47 L 100 55 L 100 100 L 0 100 Z", "M 0 63 L 50 47 L 100 55 L 100 100 L 0 100 Z", 197.3, 126},
        {"M 0 95 L 5.263158 95 L 100 95", "M 0 95 L 100 95", 200, 126},
        {"M 0 40", "M 0 40", 50, 50},
        {"", "M 0 63 L 100 100", 200, 106},
        {"Z", "M 0 63 L 100 100", 200, 106},
    };
    for (const Case& c : cases) {
        const auto by = path_bounds(c.reference);
        ASSERT_TRUE(by) << c.reference;
        const auto direct = lumox::ui::fitted_painter_path(c.data, *by, c.width, c.height);
        const auto read_back = lumox::ui::painter_path(lumox::ui::fit_path_by(c.data, c.reference, c.width, c.height));
        ASSERT_EQ(direct.has_value(), read_back.has_value()) << c.data;
        if (!direct) continue;
        ASSERT_EQ(direct->elementCount(), read_back->elementCount()) << c.data;
        for (int i = 0; i < direct->elementCount(); ++i) {
            EXPECT_EQ(direct->elementAt(i).x, read_back->elementAt(i).x) << c.data << " point " << i;
            EXPECT_EQ(direct->elementAt(i).y, read_back->elementAt(i).y) << c.data << " point " << i;
        }
    }
}

// The lines a pen follows along path data: one per subpath, closed where the
// data closes it; a line without a move starts where the closed one before
// it started, or at the origin, as in a painter path.
TEST(PathFit, PolylinesAreThePathsSubpaths) {
    struct Line {
        std::vector<QPointF> points;
        bool closed;
    };
    struct Case {
        const char* data;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"M 0 16 L 172 10 L 344 16", {{{{0, 16}, {172, 10}, {344, 16}}, false}}},
        {"M 1 2 L 3 4 L 5 2 Z L 5 6", {{{{1, 2}, {3, 4}, {5, 2}}, true}, {{{1, 2}, {5, 6}}, false}}},
        {"M 0 0 L 1 1 M 2 2 3 3", {{{{0, 0}, {1, 1}}, false}, {{{2, 2}, {3, 3}}, false}}},
        {"L 5 5", {{{{0, 0}, {5, 5}}, false}}},
        {"M 0 40", {{{{0, 40}}, false}}},
    };
    for (const Case& c : cases) {
        const auto lines = lumox::ui::path_polylines(c.data);
        ASSERT_TRUE(lines) << c.data;
        ASSERT_EQ(lines->size(), c.lines.size()) << c.data;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(std::vector<QPointF>((*lines)[i].points.begin(), (*lines)[i].points.end()), c.lines[i].points)
                << c.data << " line " << i;
            EXPECT_EQ((*lines)[i].closed, c.lines[i].closed) << c.data << " line " << i;
        }
    }
    for (const char* data : {"", "Z", "M 0 16 Q 344 16", "M 0 nan"})
        EXPECT_FALSE(lumox::ui::path_polylines(data)) << data;
}

}  // namespace
