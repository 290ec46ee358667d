/*
 * Paints a rounded box with an angled gradient: the box size and angle give a gradient line, the
 * colour stops lie along it across the filled shape, and the border is stroked last, on top.
 */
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
    // Half the box's extent along the direction, so positions 0 and 1 fall level with its
    // outermost corners: 100 x 40 at 90 degrees gives 50, a line from (0, 20) to (100, 20).
    const double half = (std::fabs(width * dx) + std::fabs(height * dy)) / 2;
    const double cx = width / 2, cy = height / 2;
    return {cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half};
}

RoundedGradient::RoundedGradient(QQuickItem* parent) : PaintedLook(parent) {}

void paint_rounded_gradient(QPainter& painter, QSizeF size, const GradientFill& fill) {
    const double w = size.width(), h = size.height();
    if (w <= 0 || h <= 0) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = std::clamp<double>(fill.radius, 0, std::min(w, h) / 2);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, w, h), r, r);

    const GradientLine line = css_gradient_line(w, h, fill.angle);
    QLinearGradient gradient(line.x1, line.y1, line.x2, line.y2);
    gradient.setColorAt(std::clamp<double>(fill.position0, 0, 1), fill.color0);
    // A stop set at a taken position replaces the earlier colour, so color1, set last, wins over a
    // mid stop at 1.
    if (fill.color_mid.alpha() > 0) gradient.setColorAt(std::clamp<double>(fill.position_mid, 0, 1), fill.color_mid);
    gradient.setColorAt(std::clamp<double>(fill.position1, 0, 1), fill.color1);
    painter.fillPath(shape, gradient);

    if (fill.border_width > 0 && fill.border_color.alpha() > 0) {
        // The border lies inside the edge, as a rectangle's border does.
        const double inset = fill.border_width / 2;
        // The stroke spreads half its width to each side of its path: radius 10 and width 2 need a
        // path inset by 1 with radius 9 to meet the fill's edge.
        const double br = std::max(r - inset, 0.0);
        QPainterPath edge;
        edge.addRoundedRect(QRectF(inset, inset, w - fill.border_width, h - fill.border_width), br, br);
        painter.strokePath(edge, QPen(fill.border_color, fill.border_width));
    }
}

void RoundedGradient::paint(QPainter* painter) { paint_rounded_gradient(*painter, QSizeF(width(), height()), fill_); }

}  // namespace lumox::ui
