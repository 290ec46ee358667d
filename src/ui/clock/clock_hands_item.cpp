#include "ui/clock/clock_hands_item.h"

#include <QPainter>
#include <QPen>

#include "ui/layout/path_fit.h"

namespace lumox::ui {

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
    paint_on_pool(painter, [this](QPainter& p) { paint_clock_hands(p, hands_, 3); });
}

}  // namespace lumox::ui
