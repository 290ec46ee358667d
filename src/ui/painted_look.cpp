#include "ui/painted_look.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

namespace lumox::ui {

PaintedLook::PaintedLook(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void PaintedLook::paint_picture(QPainter* painter, const std::function<void(QImage&)>& render) {
    const QSizeF logical = size();
    if (logical.isEmpty()) return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // In the format of what it is copied onto (an opaque item's pixmap has
    // no alpha), so that the copy is a blit.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (QPaintDevice* device = painter->device()) {
        if (device->devType() == QInternal::Image)
            format = static_cast<QImage*>(device)->format();
        else if (device->devType() == QInternal::Pixmap && !static_cast<QPixmap*>(device)->hasAlphaChannel())
            format = QImage::Format_RGB32;
    }
    QImage picture((logical * ratio).toSize(), format);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    render(picture);
    // Copied, not blended: the picture is the item's whole look, and a copy
    // at a whole pixel is a plain blit, where a blend of this many rows is
    // handed to the pool again.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPointF(0, 0), picture);
    painter->restore();
}

}  // namespace lumox::ui
