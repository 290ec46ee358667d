#pragma once
// A rounded rectangle filled with a linear gradient at any angle (CSS
// convention: 0 degrees runs from bottom to top, 90 from left to right),
// with an optional border inside its edge; the QML type "RoundedGradient"
// of the module "Lumox". Qt Quick's own Rectangle takes only vertical or
// horizontal gradients, and a Shape has no antialiased edges without
// multisampling. Painted once per change; nothing is redrawn while it stays
// the same.
#include <QColor>
#include <QSizeF>

#include "ui/painted_look.h"

class QPainter;

namespace lumox::ui {

// What a rounded gradient box is drawn from; painted the same way by the
// QML type below and by windows that draw themselves.
struct GradientFill {
    qreal radius = 0;
    qreal angle = 180;
    QColor color0{Qt::transparent};
    qreal position0 = 0;
    QColor color1{Qt::transparent};
    qreal position1 = 1;
    qreal border_width = 0;
    QColor border_color{Qt::transparent};
    // An optional stop between the two ends; none while it is transparent.
    QColor color_mid{Qt::transparent};
    qreal position_mid = 0.5;
    bool operator==(const GradientFill&) const = default;
};

// Fills the box (0, 0, size) with the gradient, clipped to its rounded
// corners, and strokes the border inside its edge.
void paint_rounded_gradient(QPainter& painter, QSizeF size, const GradientFill& fill);

class RoundedGradient : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY changed)
    Q_PROPERTY(qreal angle READ angle WRITE set_angle NOTIFY changed)
    Q_PROPERTY(QColor color0 READ color0 WRITE set_color0 NOTIFY changed)
    Q_PROPERTY(qreal position0 READ position0 WRITE set_position0 NOTIFY changed)
    // An optional stop between the two ends; none while it is transparent.
    Q_PROPERTY(QColor color_mid READ color_mid WRITE set_color_mid NOTIFY changed)
    Q_PROPERTY(qreal position_mid READ position_mid WRITE set_position_mid NOTIFY changed)
    Q_PROPERTY(QColor color1 READ color1 WRITE set_color1 NOTIFY changed)
    Q_PROPERTY(qreal position1 READ position1 WRITE set_position1 NOTIFY changed)
    Q_PROPERTY(qreal border_width READ border_width WRITE set_border_width NOTIFY changed)
    Q_PROPERTY(QColor border_color READ border_color WRITE set_border_color NOTIFY changed)

public:
    explicit RoundedGradient(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal radius() const { return fill_.radius; }
    qreal angle() const { return fill_.angle; }
    QColor color0() const { return fill_.color0; }
    qreal position0() const { return fill_.position0; }
    QColor color_mid() const { return fill_.color_mid; }
    qreal position_mid() const { return fill_.position_mid; }
    QColor color1() const { return fill_.color1; }
    qreal position1() const { return fill_.position1; }
    qreal border_width() const { return fill_.border_width; }
    QColor border_color() const { return fill_.border_color; }
    void set_radius(qreal v) { assign(fill_.radius, v); }
    void set_angle(qreal v) { assign(fill_.angle, v); }
    void set_color0(const QColor& v) { assign(fill_.color0, v); }
    void set_position0(qreal v) { assign(fill_.position0, v); }
    void set_color_mid(const QColor& v) { assign(fill_.color_mid, v); }
    void set_position_mid(qreal v) { assign(fill_.position_mid, v); }
    void set_color1(const QColor& v) { assign(fill_.color1, v); }
    void set_position1(qreal v) { assign(fill_.position1, v); }
    void set_border_width(qreal v) { assign(fill_.border_width, v); }
    void set_border_color(const QColor& v) { assign(fill_.border_color, v); }

private:
    GradientFill fill_;

};

// The CSS gradient line of a w x h box at `angle` degrees: where position 0
// and position 1 lie.
struct GradientLine {
    double x1, y1, x2, y2;
};
GradientLine css_gradient_line(double width, double height, double angle);

}  // namespace lumox::ui
