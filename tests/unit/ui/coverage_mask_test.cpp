// The coverage mask against exact areas and against Qt's own painter: what it
// fills looks as the painter would have drawn it.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/coverage_mask.h"
#include "ui/layout/path_fit.h"

using lumox::ui::CoverageMask;

namespace {

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// The largest difference of a channel between two pictures of one size.
int largest_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

}  // namespace

// Each pixel is covered by the area of it inside the polygons, in 255ths.
TEST(CoverageMask, CoversEachPixelByTheAreaInside) {
    CoverageMask mask(8, 4);
    // A rectangle from x 1.25 to 5.5, y 0.5 to 3: a quarter pixel off its
    // left edge column, half a pixel off its right one, half off its top row.
    mask.add(polygon({{1.25, 0.5}, {5.5, 0.5}, {5.5, 3}, {1.25, 3}}));
    struct Case {
        int x, y, level;
    } cases[] = {{0, 1, 0}, {1, 1, 191}, {2, 1, 255}, {4, 2, 255}, {5, 1, 128}, {6, 1, 0},
                 {1, 0, 96}, {3, 0, 128}, {5, 0, 64}, {3, 3, 0}};
    for (const Case& c : cases) EXPECT_NEAR(mask.coverage(c.x, c.y), c.level, 1) << c.x << "," << c.y;
    // A triangle: the pixel its diagonal cuts in half.
    CoverageMask triangle(2, 2);
    triangle.add(polygon({{0, 0}, {2, 0}, {0, 2}}));
    EXPECT_EQ(triangle.coverage(0, 0), 255);
    EXPECT_NEAR(triangle.coverage(1, 0), 128, 1);
    EXPECT_EQ(triangle.coverage(1, 1), 0);
}

// Non-zero winding: polygons turning the same way count once where they
// overlap, a hole turning the other way uncovers, and whatever lies beyond
// the mask's sides keeps the winding of the pixels inside.
TEST(CoverageMask, FillsByNonZeroWindingAndCutsAtItsSides) {
    CoverageMask mask(10, 3);
    mask.add(polygon({{0, 0}, {6, 0}, {6, 3}, {0, 3}}));
    mask.add(polygon({{4, 0}, {10, 0}, {10, 3}, {4, 3}}));
    mask.add(polygon({{8, 1}, {8, 2}, {9, 2}, {9, 1}}));  // the other way round
    EXPECT_EQ(mask.coverage(5, 1), 255) << "overlap counts once";
    EXPECT_EQ(mask.coverage(8, 1), 0) << "hole";
    EXPECT_EQ(mask.coverage(8, 0), 255);

    CoverageMask inside(6, 4), wide(26, 4);
    // A slanted band reaching 10 pixels past both sides, drawn into a mask
    // of 6 and, shifted, into the middle of one of 26.
    const QPolygonF band = polygon({{-10, 0.3}, {16, 2.1}, {16, 3.4}, {-10, 1.6}});
    inside.add(band);
    wide.add(band.translated(10, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_NEAR(inside.coverage(x, y), wide.coverage(x + 10, y), 1) << x << "," << y;
}

// Blending lays the colour over the picture as Qt's painter does (a solid
// colour at the coverage, source over), and empties the mask.
TEST(CoverageMask, BlendsAsThePainterAndEmpties) {
    QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0, 0, 255, 128));
    QImage by_painter = picture.copy();
    CoverageMask mask(4, 1);
    mask.add(polygon({{0.5, 0}, {4, 0}, {4, 1}, {0.5, 1}}));
    const QColor colour(255, 255, 255, 96);
    mask.blend_into(picture, colour.rgba64().premultiplied().toArgb32());
    {
        QPainter painter(&by_painter);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(0.5, 0, 3.5, 1), colour);
    }
    EXPECT_LE(largest_difference(picture, by_painter), 1);
    EXPECT_EQ(mask.coverage(2, 0), 0) << "emptied";
}

// A stroke with square caps and bevel joins looks as Qt's painter strokes
// the same path with the same pen: straight, bent, sharply bent, closed (by
// the data or by ending where it starts), running out of the picture, a dot
// (nothing); at several pixel ratios.
TEST(CoverageMask, StrokesAsThePainterStrokes) {
    const char* paths[] = {
        "M 0 16 L 344 16",
        "M 10 20 L 60 8 L 110 24 L 160 6 L 230 28 L 300 12",
        "M 20 4 L 40 28 L 60 4 L 64 28 L 70 4 L 71 28",   // bends near a half turn
        "M 100 6 L 140 6 L 120 26 Z M 200 10 L 260 10 L 260 26 L 200 26 L 200 10",
        "M -20 2 L 364 30",
        "M 50 16 L 50 16",
    };
    const QColor colour(255, 255, 255, 191);
    for (const char* data : paths) {
        for (const double width : {1.5, 2.5}) {
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(testing::Message() << data << " width " << width << " ratio " << ratio);
                QImage by_painter((QSizeF(344, 32) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                by_painter.fill(Qt::transparent);
                QImage by_mask = by_painter.copy();
                {
                    QPainter painter(&by_painter);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.scale(ratio, ratio);
                    const auto path = lumox::ui::painter_path(QString::fromLatin1(data));
                    ASSERT_TRUE(path);
                    painter.strokePath(*path, QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                }
                CoverageMask mask(by_mask.width(), by_mask.height());
                const auto lines = lumox::ui::path_polylines(QString::fromLatin1(data));
                ASSERT_TRUE(lines);
                for (const auto& line : *lines) {
                    QPolygonF points = line.points;
                    for (QPointF& p : points) p *= ratio;
                    mask.add_stroke(points, line.closed, width * ratio);
                }
                mask.blend_into(by_mask, colour.rgba64().premultiplied().toArgb32());
                // Qt's rasterizer steps along an edge in 256ths of a pixel:
                // over a long slanted edge its coverage strays a little more.
                EXPECT_LE(largest_difference(by_mask, by_painter), 5);
            }
        }
    }
}
