#pragma once
// A rounded rectangle filled with a linear gradient at any angle (CSS
// convention: 0 degrees runs from bottom to top, 90 from left to right),
// with an optional border inside its edge; the QML type "RoundedGradient"
// of the module "Lumox". Qt Quick's own Rectangle takes only vertical or
// horizontal gradients, and a Shape has no antialiased edges without
// multisampling. Painted once per change; nothing is redrawn while it stays
// the same.
#include <QColor>
#include <QQuickPaintedItem>

namespace lumox::ui {

class RoundedGradient : public QQuickPaintedItem {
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

    qreal radius() const { return radius_; }
    qreal angle() const { return angle_; }
    QColor color0() const { return color0_; }
    qreal position0() const { return position0_; }
    QColor color_mid() const { return color_mid_; }
    qreal position_mid() const { return position_mid_; }
    QColor color1() const { return color1_; }
    qreal position1() const { return position1_; }
    qreal border_width() const { return border_width_; }
    QColor border_color() const { return border_color_; }
    void set_radius(qreal v) { assign(radius_, v); }
    void set_angle(qreal v) { assign(angle_, v); }
    void set_color0(const QColor& v) { assign(color0_, v); }
    void set_position0(qreal v) { assign(position0_, v); }
    void set_color_mid(const QColor& v) { assign(color_mid_, v); }
    void set_position_mid(qreal v) { assign(position_mid_, v); }
    void set_color1(const QColor& v) { assign(color1_, v); }
    void set_position1(qreal v) { assign(position1_, v); }
    void set_border_width(qreal v) { assign(border_width_, v); }
    void set_border_color(const QColor& v) { assign(border_color_, v); }

signals:
    void changed();

private:
    qreal radius_ = 0;
    qreal angle_ = 180;
    QColor color0_{Qt::transparent};
    qreal position0_ = 0;
    QColor color_mid_{Qt::transparent};
    qreal position_mid_ = 0.5;
    QColor color1_{Qt::transparent};
    qreal position1_ = 1;
    qreal border_width_ = 0;
    QColor border_color_{Qt::transparent};

    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        emit changed();
        update();
    }
};

// The CSS gradient line of a w x h box at `angle` degrees: where position 0
// and position 1 lie.
struct GradientLine {
    double x1, y1, x2, y2;
};
GradientLine css_gradient_line(double width, double height, double angle);

}  // namespace lumox::ui
