#pragma once
// A box's soft glow (the island's shadows), painted once per change (the
// painted item keeps the picture): the QML type "GlowPicture" of the module
// "Lumox", for the software painter, which runs no shaders. It covers the glow's whole square around
// the box (glow_extent on every side) and looks as the GPU's glow does.
#include <QColor>
#include <QImage>
#include <QSizeF>

#include "ui/painted_look.h"

namespace lumox::ui {

struct GlowLook {
    QSizeF box;           // the box that glows
    qreal glow_radius = 0;
    qreal corner_radius = 0;
    qreal spread = 0;     // 0..1: how far the full colour reaches out
    QColor color{Qt::transparent};
    bool operator==(const GlowLook&) const = default;
};

// How far the glow's square reaches beyond the box on each side.
qreal glow_extent(const GlowLook& look);

// The glow's square, (box + 2 glow_extent) on each axis, premultiplied.
QImage paint_glow(const GlowLook& look);

class GlowPicture : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(qreal box_width READ box_width WRITE set_box_width NOTIFY changed)
    Q_PROPERTY(qreal box_height READ box_height WRITE set_box_height NOTIFY changed)
    Q_PROPERTY(qreal glow_radius READ glow_radius WRITE set_glow_radius NOTIFY changed)
    Q_PROPERTY(qreal corner_radius READ corner_radius WRITE set_corner_radius NOTIFY changed)
    Q_PROPERTY(qreal spread READ spread WRITE set_spread NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY changed)
    // How far the picture reaches beyond the box: where it is placed.
    Q_PROPERTY(qreal extent READ extent NOTIFY changed)

public:
    explicit GlowPicture(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal box_width() const { return look_.box.width(); }
    qreal box_height() const { return look_.box.height(); }
    qreal glow_radius() const { return look_.glow_radius; }
    qreal corner_radius() const { return look_.corner_radius; }
    qreal spread() const { return look_.spread; }
    QColor color() const { return look_.color; }
    qreal extent() const { return glow_extent(look_); }
    void set_box_width(qreal v);
    void set_box_height(qreal v);
    void set_glow_radius(qreal v) { assign(look_.glow_radius, v); }
    void set_corner_radius(qreal v) { assign(look_.corner_radius, v); }
    void set_spread(qreal v) { assign(look_.spread, v); }
    void set_color(const QColor& v) { assign(look_.color, v); }

private:
    GlowLook look_;
};

}  // namespace lumox::ui
