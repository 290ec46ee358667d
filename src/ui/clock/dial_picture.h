#pragma once
// The still part of an analog dial, the QML type "DialPicture" of the module
// "Lumox": a disc with a circular gradient from `centre_color` at the centre
// to `edge_color` at the rim, a one-pixel ring in `ring_color` inside its
// edge, and two sets of ticks (path data in the item's own coordinates,
// stroked with flat caps). Painted once into one picture, again only when a
// property or the size changes.
//
// Why one picture and not Shapes or a layer: Qt Quick's software painter
// draws a Shape again whole, unclipped, whenever anything over it changes,
// and a layer's picture whole at every frame; under hands that move each
// second that was the dial's whole square, its gradient and ticks, once a
// second. A picture is copied only where the hands moved.
#include <QColor>
#include <QString>

#include "ui/painted_look.h"

class QImage;

namespace lumox::ui {

struct DialTicks {
    QString path;
    QColor color;
    double width = 1;
    bool operator==(const DialTicks&) const = default;
};

struct DialLook {
    QColor centre_color = Qt::transparent;
    QColor edge_color = Qt::transparent;
    QColor ring_color = Qt::transparent;
    DialTicks ticks_1;
    DialTicks ticks_2;
    bool operator==(const DialLook&) const = default;
};

// Paints `look` onto `picture` (at its pixel ratio) in the logical `size`.
void paint_dial(QImage& picture, QSizeF size, const DialLook& look);

class DialPicture : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(QColor centre_color READ centre_color WRITE set_centre_color NOTIFY changed)
    Q_PROPERTY(QColor edge_color READ edge_color WRITE set_edge_color NOTIFY changed)
    Q_PROPERTY(QColor ring_color READ ring_color WRITE set_ring_color NOTIFY changed)
    Q_PROPERTY(QString ticks_1 READ ticks_1 WRITE set_ticks_1 NOTIFY changed)
    Q_PROPERTY(QColor ticks_1_color READ ticks_1_color WRITE set_ticks_1_color NOTIFY changed)
    Q_PROPERTY(double ticks_1_width READ ticks_1_width WRITE set_ticks_1_width NOTIFY changed)
    Q_PROPERTY(QString ticks_2 READ ticks_2 WRITE set_ticks_2 NOTIFY changed)
    Q_PROPERTY(QColor ticks_2_color READ ticks_2_color WRITE set_ticks_2_color NOTIFY changed)
    Q_PROPERTY(double ticks_2_width READ ticks_2_width WRITE set_ticks_2_width NOTIFY changed)

public:
    explicit DialPicture(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QColor centre_color() const { return look_.centre_color; }
    QColor edge_color() const { return look_.edge_color; }
    QColor ring_color() const { return look_.ring_color; }
    QString ticks_1() const { return look_.ticks_1.path; }
    QColor ticks_1_color() const { return look_.ticks_1.color; }
    double ticks_1_width() const { return look_.ticks_1.width; }
    QString ticks_2() const { return look_.ticks_2.path; }
    QColor ticks_2_color() const { return look_.ticks_2.color; }
    double ticks_2_width() const { return look_.ticks_2.width; }
    void set_centre_color(const QColor& v) { assign(look_.centre_color, v); }
    void set_edge_color(const QColor& v) { assign(look_.edge_color, v); }
    void set_ring_color(const QColor& v) { assign(look_.ring_color, v); }
    void set_ticks_1(const QString& v) { assign(look_.ticks_1.path, v); }
    void set_ticks_1_color(const QColor& v) { assign(look_.ticks_1.color, v); }
    void set_ticks_1_width(double v) { assign(look_.ticks_1.width, v); }
    void set_ticks_2(const QString& v) { assign(look_.ticks_2.path, v); }
    void set_ticks_2_color(const QColor& v) { assign(look_.ticks_2.color, v); }
    void set_ticks_2_width(double v) { assign(look_.ticks_2.width, v); }

private:
    DialLook look_;
};

}  // namespace lumox::ui
