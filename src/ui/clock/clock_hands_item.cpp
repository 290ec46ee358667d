#include "ui/clock/clock_hands_item.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "ui/layout/path_fit.h"

namespace lumox::ui {

void paint_clock_hands(QPainter& painter, const ClockHand* hands, int count) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const auto path = painter_path(hands[i].path);
        if (!path || hands[i].width <= 0) continue;
        painter.strokePath(*path, QPen(hands[i].color, hands[i].width, Qt::SolidLine, Qt::RoundCap));
    }
}

namespace {

// The smallest number of logical pixels that is also a whole number of
// device pixels at `ratio` (2 at 1.5); 1 where none up to 8 is.
qreal whole_pixel_step(qreal ratio) {
    for (int k = 1; k <= 8; ++k) {
        if (std::abs(k * ratio - std::round(k * ratio)) < 1e-6) return k;
    }
    return 1;
}

// The raster painter hands a fill of 96 spans or more to Qt's pool and waits
// for it; a hand's stroke makes at most about eight spans a device row (its
// two antialiased edges and the run between them). Painted in bands of at
// most this many rows, no fill of a hand reaches the pool.
constexpr qreal kBandRows = 10;

}  // namespace

QRectF clock_hand_box(const ClockHand& hand, qreal ratio) {
    const auto bounds = path_bounds(hand.path);
    if (!bounds || hand.width <= 0 || ratio <= 0) return {};
    // Edges on a grid that is whole in logical and in device pixels: the
    // hand's picture is then as large as its item at any ratio and is
    // copied, never resampled.
    const qreal step = whole_pixel_step(ratio);
    const qreal margin = hand.width / 2 + 1 / ratio;
    const qreal left = std::floor((bounds->min_x - margin) / step) * step;
    const qreal top = std::floor((bounds->min_y - margin) / step) * step;
    const qreal right = std::ceil((bounds->max_x + margin) / step) * step;
    const qreal bottom = std::ceil((bounds->max_y + margin) / step) * step;
    return QRectF(left, top, right - left, bottom - top);
}

void paint_clock_hand_in_box(QPainter& painter, const ClockHand& hand, const QRectF& box) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Bands on the same grid as the box, so that they meet on a device row
    // and no pixel is painted twice.
    const qreal step = whole_pixel_step(ratio);
    const qreal band = std::max<qreal>(1, std::floor(kBandRows / (step * ratio))) * step;
    const auto path = painter_path(hand.path);
    if (!path || hand.width <= 0) return;
    // Stroked once; each band fills the outline.
    QPainterPathStroker stroker(QPen(hand.color, hand.width, Qt::SolidLine, Qt::RoundCap));
    const QPainterPath outline = stroker.createStroke(*path);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qreal top = 0; top < box.height(); top += band) {
        painter.save();
        painter.setClipRect(QRectF(0, top, box.width(), band));
        painter.translate(-box.topLeft());
        painter.fillPath(outline, hand.color);
        painter.restore();
    }
}

ClockHandItem::ClockHandItem(QQuickItem* parent) : PaintedLook(parent) { hand_.color = Qt::white; }

void ClockHandItem::set_path(const QString& v) {
    if (hand_.path == v) return;
    hand_.path = v;
    place();
    emit changed();
    update();
}

void ClockHandItem::set_pen_width(qreal v) {
    if (hand_.width == v) return;
    hand_.width = v;
    place();
    emit changed();
    update();
}

void ClockHandItem::itemChange(ItemChange change, const ItemChangeData& data) {
    PaintedLook::itemChange(change, data);
    // The box's edges lie on the device pixels of the window shown in.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) place();
}

void ClockHandItem::place() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    box_ = clock_hand_box(hand_, ratio);
    setPosition(box_.topLeft());
    setSize(box_.size());
}

void ClockHandItem::paint(QPainter* painter) { paint_clock_hand_in_box(*painter, hand_, box_); }

}  // namespace lumox::ui
