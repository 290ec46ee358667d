#pragma once
// How far apart two pictures of one size are, channel by channel (alpha
// too): what a picture painted our way is held to against Qt's painter.
#include <QImage>
#include <algorithm>
#include <cstdlib>

struct ImageDifference {
    int largest = 0;  // the largest difference of one channel, 0 to 255
    int beyond = 0;   // the pixels where some channel differs by more than the loose bound
};

inline ImageDifference image_difference(const QImage& a, const QImage& b, int loose = 4) {
    ImageDifference out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            out.largest = std::max(out.largest, d);
            if (d > loose) ++out.beyond;
        }
    return out;
}
