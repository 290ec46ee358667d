#include "ui/rounded_gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumox::ui {

GradientLine css_gradient_line(double width, double height, double angle) {
    const double a = angle * std::numbers::pi / 180.0;
    const double dx = std::sin(a), dy = -std::cos(a);  // screen y grows downward
    const double half = (std::fabs(width * dx) + std::fabs(height * dy)) / 2;
    const double cx = width / 2, cy = height / 2;
    return {cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half};
}

RoundedGradient::RoundedGradient(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void RoundedGradient::paint(QPainter* painter) {
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double r = std::clamp<double>(radius_, 0, std::min(w, h) / 2);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, w, h), r, r);

    const GradientLine line = css_gradient_line(w, h, angle_);
    QLinearGradient gradient(line.x1, line.y1, line.x2, line.y2);
    gradient.setColorAt(std::clamp<double>(position0_, 0, 1), color0_);
    if (color_mid_.alpha() > 0) gradient.setColorAt(std::clamp<double>(position_mid_, 0, 1), color_mid_);
    gradient.setColorAt(std::clamp<double>(position1_, 0, 1), color1_);
    painter->fillPath(shape, gradient);

    if (border_width_ > 0 && border_color_.alpha() > 0) {
        // The border lies inside the edge, as a rectangle's border does.
        const double inset = border_width_ / 2;
        const double br = std::max(r - inset, 0.0);
        QPainterPath edge;
        edge.addRoundedRect(QRectF(inset, inset, w - border_width_, h - border_width_), br, br);
        painter->strokePath(edge, QPen(border_color_, border_width_));
    }
}

}  // namespace lumox::ui
