/*
 * Computes a glow pixel by pixel as the product of a horizontal and a vertical falloff, shaped by
 * the spread and scaled by the colour's alpha. glow_extent() sizes the square for both
 * paint_glow() and whoever places the item, so the two must keep using the same corner clamp.
 */
#include "ui/glow_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumox::ui {
namespace {

double smoothstep(double e0, double e1, double x) {
    // An empty range becomes a hard step, which avoids dividing by zero: no glow and no corner
    // give a reach of 0, a spread of 1 gives equal limits.
    if (e1 <= e0) return x < e0 ? 0 : 1;
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double linearstep(double e0, double e1, double x) {
    if (e1 <= e0) return x < e0 ? 0 : 1;
    return std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
}

double clamped_corner(const GlowLook& look) {
    const double most = std::min(look.box.width(), look.box.height()) / 2 + look.glow_radius;
    // The upper limit is kept at 0 or more because std::clamp needs its limits in order.
    return std::clamp<double>(look.corner_radius, 0, std::max(most, 0.0));
}

}  // namespace

qreal glow_extent(const GlowLook& look) { return std::max<qreal>(look.glow_radius, 0) + clamped_corner(look); }

QImage paint_glow(const GlowLook& look) {
    const double extent = glow_extent(look);
    const double w = look.box.width() + 2 * extent, h = look.box.height() + 2 * extent;
    const int iw = static_cast<int>(std::ceil(w)), ih = static_cast<int>(std::ceil(h));
    if (iw <= 0 || ih <= 0 || look.color.alpha() == 0) return {};
    QImage image(iw, ih, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The falloff: a smooth step inward from each edge of the square, over
    // the glow radius and twice the corner radius; the two axes multiplied
    // round the corners off.
    const double inverse_spread = 1 - std::clamp<double>(look.spread, 0, 1);
    // As fractions of the square, so that both axes fade over the same pixels. Box 100 x 40, glow
    // 20, corner 10, spread 0: the extent is 30, the square 160 x 100, reach_x 40 / 160 = 0.25 and
    // reach_y 0.4, 40 pixels each.
    const double reach_x = (inverse_spread * inverse_spread * look.glow_radius + 2 * clamped_corner(look)) / w;
    const double reach_y = reach_x * w / h;
    const double half_spread = std::clamp<double>(look.spread, 0, 1) / 2;
    const double a = look.color.alphaF();
    std::vector<double> across(iw);
    for (int x = 0; x < iw; ++x) {
        // Divided by the unrounded width; a last pixel whose centre falls beyond it gets a
        // negative distance, hence 0.
        const double u = (x + 0.5) / w;
        across[x] = smoothstep(0, reach_x, 0.5 - std::fabs(0.5 - u));
    }
    for (int y = 0; y < ih; ++y) {
        const double v = (y + 0.5) / h;
        const double down = smoothstep(0, reach_y, 0.5 - std::fabs(0.5 - v));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < iw; ++x) {
            const double m = linearstep(half_spread, 1 - half_spread, across[x] * down);
            // Squaring softens the outer fade: m = 0.5 leaves a quarter of the colour's alpha.
            const double alpha = a * m * m;
            if (alpha <= 0) continue;
            row[x] = qPremultiply(qRgba(look.color.red(), look.color.green(), look.color.blue(),
                                        static_cast<int>(std::lround(alpha * 255))));
        }
    }
    return image;
}

GlowPicture::GlowPicture(QQuickItem* parent) : PaintedLook(parent) {}

void GlowPicture::set_box_width(qreal v) {
    QSizeF box = look_.box;
    box.setWidth(v);
    assign(look_.box, box);
}

void GlowPicture::set_box_height(qreal v) {
    QSizeF box = look_.box;
    box.setHeight(v);
    assign(look_.box, box);
}

// Called only when the look or the size changed (PaintedLook).
void GlowPicture::paint(QPainter* painter) {
    const QImage picture = paint_glow(look_);
    if (!picture.isNull()) painter->drawImage(QPointF(0, 0), picture);
}

}  // namespace lumox::ui
