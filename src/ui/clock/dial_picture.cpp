/*
 * Paints a dial's disc, then its ring, then its two tick sets, each over what came before. The
 * item's paint hands paint_picture a callback that runs this drawing with the current size and
 * look. Colours and widths decide which parts appear.
 */
#include "ui/clock/dial_picture.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "ui/layout/path_fit.h"

namespace lumox::ui {

void paint_dial(QImage& picture, QSizeF size, const DialLook& look) {
    if (size.isEmpty() || picture.isNull()) return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The shorter side sets the radius, so an oblong size still gets a centred circle.
    const qreal radius = std::min(size.width(), size.height()) / 2;
    QRadialGradient gradient(centre, radius, centre);
    gradient.setColorAt(0, look.centre_color);
    gradient.setColorAt(1, look.edge_color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    // A ring of one pixel wholly inside the disc's edge, as a bordered round
    // rectangle draws it.
    if (look.ring_color.alpha() > 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.ring_color, 1));
        // A pen straddles its path: at radius 50 the path runs at 49.5 and the ring covers 49 to
        // 50.
        painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    }
    for (const DialTicks* ticks : {&look.ticks_1, &look.ticks_2}) {
        if (ticks->color.alpha() == 0 || ticks->width <= 0) continue;
        const auto path = painter_path(ticks->path);
        // Path text that yields no path skips this set only; the other is still drawn.
        if (!path) continue;
        painter.strokePath(*path, QPen(ticks->color, ticks->width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    }
}

DialPicture::DialPicture(QQuickItem* parent) : PaintedLook(parent) {}

void DialPicture::paint(QPainter* painter) {
    paint_picture(painter, [this](QImage& picture) { paint_dial(picture, size(), look_); });
}

}  // namespace lumox::ui
