/*
 * Converts rectangles from logical to device pixels: the window overload takes the corner and
 * ratio from the window's screen and passes them to the other, which scales edges about that
 * corner.
 */
#include "ui/accessibility/device_pixels.h"

#include <QScreen>
#include <QWindow>
#include <cmath>

namespace lumox::ui {

namespace {

int scaled(int logical, int origin, qreal ratio) {
    return origin + static_cast<int>(std::lround((logical - origin) * ratio));
}

}  // namespace

QRect device_pixels(const QRect& logical, QPoint origin, qreal ratio) {
    if (logical.isNull()) return logical;
    const int left = scaled(logical.x(), origin.x(), ratio);
    const int top = scaled(logical.y(), origin.y(), ratio);
    // The far edge is scaled, not the width: at 1.5 from origin 0, x 1 width 1 spans 2 to 3, and
    // its neighbour at x 2 starts at 3.
    const int right = scaled(logical.x() + logical.width(), origin.x(), ratio);
    const int bottom = scaled(logical.y() + logical.height(), origin.y(), ratio);
    return {left, top, right - left, bottom - top};
}

QRect device_pixels(const QRect& logical, const QWindow* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return logical;
    return device_pixels(logical, screen->geometry().topLeft(), screen->devicePixelRatio());
}

}  // namespace lumox::ui
