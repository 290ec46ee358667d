#include "ui/clock/clock_hands_item.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "ui/layout/path_fit.h"

namespace lumox::ui {
namespace {

// The raster painter hands a fill to its pool from 96 spans on; a thin
// stroke makes at most about three spans a row.
constexpr qreal kDirectPaintRows = 30;

}  // namespace

ClockHandsItem::ClockHandsItem(QQuickItem* parent) : PaintedLook(parent) {
    hands_[0].color = hands_[1].color = Qt::white;
    hands_[2].color = Qt::white;
}

void paint_clock_hands(QPainter& painter, const ClockHand* hands, int count) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const auto path = painter_path(hands[i].path);
        if (!path || hands[i].width <= 0) continue;
        painter.strokePath(*path, QPen(hands[i].color, hands[i].width, Qt::SolidLine, Qt::RoundCap));
    }
}

void ClockHandsItem::paint(QPainter* painter) {
    // A small dial's few rows of strokes are never split across the pool by
    // the raster painter: painted here they cost no thread a wake-up.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (height() * ratio <= kDirectPaintRows) {
        paint_clock_hands(*painter, hands_, 3);
        return;
    }
    paint_on_pool(painter, [this](QPainter& p) { paint_clock_hands(p, hands_, 3); });
}

}  // namespace lumox::ui
