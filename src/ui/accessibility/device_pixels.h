#pragma once

#include <QPoint>
#include <QRect>

class QWindow;

namespace lumox::ui {

// Where a rectangle of Qt's logical pixels lies in the display's own pixels,
// on a screen whose top-left corner is `origin` with `ratio` device pixels to
// a logical one. Qt keeps a screen's corner where the display has it and
// scales what lies beyond it. Each edge is rounded, so neighbours stay
// neighbours at 1.5; the empty rectangle stays empty.
QRect device_pixels(const QRect& logical, QPoint origin, qreal ratio);

// The same on the screen that shows `window` (as it is without one).
QRect device_pixels(const QRect& logical, const QWindow* window);

}  // namespace lumox::ui
