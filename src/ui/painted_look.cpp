#include "ui/painted_look.h"

namespace lumox::ui {

PaintedLook::PaintedLook(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

}  // namespace lumox::ui
