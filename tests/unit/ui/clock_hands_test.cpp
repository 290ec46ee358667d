// The analog clocks' hands: angles from the time, the path text of a hand
// with its end point as the shortest float text, and how they are painted.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

#include "support/image_difference.h"
#include "ui/clock/clock_hands.h"
#include "ui/clock/clock_hands_item.h"
#include "ui/layout/path_fit.h"

using namespace lumox::ui;

TEST(ClockHands, AnglesAtFixedTimes) {
    struct Case {
        int hour, minute, second;
        float hour_angle, minute_angle;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},          {12, 0, 0, 0, 0},         {15, 30, 0, 105, 180},
        {9, 59, 59, 299.5f, 359.9f}, {10, 0, 0, 300, 0},    {13, 20, 30, 40, 123},
        {1, 20, 30, 40, 123},     {-1, 0, 0, 330, 0},       {23, 59, 0, 359.5f, 354},
        {3, 30, 30, 105, 183},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(hour_hand_angle(c.hour, c.minute), c.hour_angle) << c.hour << ":" << c.minute;
        EXPECT_FLOAT_EQ(minute_hand_angle(c.minute, c.second), c.minute_angle) << c.minute << ":" << c.second;
    }
}

TEST(ClockHands, PathTextsOfTheFaceAndTheSmallDial) {
    struct Case {
        double centre, length;
        float angle;
        const char* path;
    };
    const Case cases[] = {
        // The Clock tab's face (centre 77).
        {77, 58, 90, "M 77 77 L 135 77"},
        {77, 66, 0, "M 77 77 L 77 11"},
        {77, 44, 105, "M 77 77 L 119.50074 88.38804"},
        {77, 58, 359.9f, "M 77 77 L 76.898766 19.000088"},
        {77, 44, 299.5f, "M 77 77 L 38.70435 55.333363"},
        // The world clock's dial (centre 14).
        {14, 6, 0, "M 14 14 L 14 8"},
        {14, 6, 45, "M 14 14 L 18.242641 9.7573595"},
        {14, 6, 180, "M 14 14 L 14 20"},
        {14, 10.5, 90, "M 14 14 L 24.5 14"},
        {14, 9, 183, "M 14 14 L 13.528976 22.987665"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hand_path(c.centre, c.length, c.angle).toStdString(), c.path) << c.length << " " << c.angle;
}

// The hands filled by the coverage mask look as Qt's painter strokes them
// (round caps, antialiased), one over the other, at the face's sizes and at
// 1, 1.5 and 2 device pixels a logical one.
TEST(ClockHands, PaintedAsThePainterStrokesThem) {
    const QColor white(Qt::white), amber("#FFAE00");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const float angle : {0.f, 37.f, 90.f, 133.f, 225.f, 301.f}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " ratio " << ratio);
            const ClockHand hands[] = {{hand_path(77, 44, angle), 3.5, white},
                                       {hand_path(77, 58, angle + 100), 2.2, white},
                                       {hand_path(77, 66, angle + 200), 1.2, amber}};
            const QSize side = (QSizeF(154, 154) * ratio).toSize();
            QImage by_mask(side, QImage::Format_ARGB32_Premultiplied);
            by_mask.setDevicePixelRatio(ratio);
            by_mask.fill(Qt::transparent);
            QImage by_painter = by_mask.copy();
            paint_clock_hands(by_mask, hands, 3);
            {
                QPainter painter(&by_painter);
                painter.setRenderHint(QPainter::Antialiasing);
                for (const ClockHand& hand : hands)
                    painter.strokePath(*painter_path(hand.path), QPen(hand.color, hand.width, Qt::SolidLine, Qt::RoundCap));
            }
            // Qt flattens the round caps' curves coarser than the mask's
            // polygons: a few pixels at the tips differ by a tenth, no more.
            const ImageDifference apart = image_difference(by_mask, by_painter);
            EXPECT_LE(apart.largest, 24);
            EXPECT_LE(apart.beyond, 24);
        }
    }
}
