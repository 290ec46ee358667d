#include "ui/clock/clock_hands_item.h"

#include <QImage>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QQuickWindow>
#include <QRgba64>
#include <QTransform>
#include <cmath>

#include "ui/coverage_mask.h"
#include "ui/layout/path_fit.h"

namespace lumox::ui {

namespace {

// The smallest number of logical pixels that is also a whole number of
// device pixels at `ratio` (2 at 1.5); 1 where none up to 8 is.
qreal whole_pixel_step(qreal ratio) {
    for (int k = 1; k <= 8; ++k) {
        if (std::abs(k * ratio - std::round(k * ratio)) < 1e-6) return k;
    }
    return 1;
}

// Fills the outline of `hand` (round caps) onto `picture`, the path's
// coordinates less `origin` in logical pixels.
void paint_hand(QImage& picture, const ClockHand& hand, QPointF origin) {
    const auto path = painter_path(hand.path);
    if (!path || hand.width <= 0 || hand.color.alpha() == 0) return;
    QPainterPathStroker stroker(QPen(hand.color, hand.width, Qt::SolidLine, Qt::RoundCap));
    const qreal ratio = picture.devicePixelRatio();
    // The round caps are curves: flattened at 4 times the size and brought
    // back, their polygons stray an eighth of a device pixel (flattened at
    // the size they are drawn, half a pixel: the tips looked cut).
    constexpr qreal kFine = 4;
    const QTransform to_device =
        QTransform::fromTranslate(-origin.x(), -origin.y()) * QTransform::fromScale(ratio * kFine, ratio * kFine);
    CoverageMask mask(picture.width(), picture.height());
    for (QPolygonF polygon : stroker.createStroke(*path).toSubpathPolygons(to_device)) {
        for (QPointF& p : polygon) p /= kFine;
        mask.add(polygon);
    }
    mask.blend_into(picture, hand.color.rgba64().premultiplied().toArgb32());
}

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

void paint_clock_hands(QImage& picture, const ClockHand* hands, int count) {
    for (int i = 0; i < count; ++i) paint_hand(picture, hands[i], QPointF(0, 0));
}

void paint_clock_hand_in_box(QImage& picture, const ClockHand& hand, const QRectF& box) {
    paint_hand(picture, hand, box.topLeft());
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

void ClockHandItem::paint(QPainter* painter) {
    paint_picture(painter, [this](QImage& picture) { paint_clock_hand_in_box(picture, hand_, box_); });
}

}  // namespace lumox::ui
