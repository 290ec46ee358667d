#include "ui/coverage_mask.h"

#include <algorithm>
#include <cmath>

#include "ui/pixel_blend.h"

namespace lumox::ui {
namespace {

// x times a plus y times b, over 255, rounded as Qt rounds it.
QRgb interpolate_255(QRgb x, unsigned a, QRgb y, unsigned b) {
    quint64 t = (((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a) +
                (((quint64(y) | (quint64(y) << 24)) & 0x00ff00ff00ff00ffULL) * b);
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t) | QRgb(t >> 24);
}

// 0 to 255 from a signed coverage, a winding of more than one counting once.
int to_level(float signed_coverage) {
    const float a = signed_coverage < 0 ? -signed_coverage : signed_coverage;
    if (a >= 1) return 255;
    return std::min(255, static_cast<int>(a * 256 + 0.5f));
}

// Qt's painter places an outline's points on a 64th of a pixel; so do the
// edges here, which keeps the coverage within a few 255ths of Qt's.
double on_grid(double v) {
    const double scaled = v * 64;
    if (!(std::fabs(scaled) < 1e15)) return v;
    return static_cast<double>(static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5))) / 64;
}

}  // namespace

CoverageMask::CoverageMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_ + 2),
      deltas_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_), 0.0f),
      first_(static_cast<std::size_t>(height_), stride_),
      end_(static_cast<std::size_t>(height_), 0) {}

void CoverageMask::add(const QPolygonF& polygon) { add(polygon.constData(), static_cast<int>(polygon.size())); }

void CoverageMask::add(const QPointF* points, int count) {
    if (count < 2) return;
    for (int i = 0; i < count; ++i) add_edge(points[i], points[(i + 1) % count]);
}

namespace {

double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// Twice the signed area of a polygon.
double twice_area(const QPointF* p, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += cross(p[i], p[(i + 1) % n]);
    return sum;
}

}  // namespace

void CoverageMask::add_stroke(const QPolygonF& points, bool closed, double width) {
    if (!(width > 0)) return;
    const double half = width / 2;
    // The points without repeats; a closed line without its repeated start.
    std::vector<QPointF>& p = points_;
    p.clear();
    for (const QPointF& point : points)
        if (p.empty() || point != p.back()) p.push_back(point);
    // A line that ends where it starts is closed, with or without a close.
    if (p.size() > 2 && p.front() == p.back()) {
        closed = true;
        p.pop_back();
    }
    if (p.size() < 2) return;
    // Every piece is added with the same turn, so that where pieces overlap
    // their windings add up instead of cancelling.
    auto piece = [this](QPointF* corners, int n) {
        if (twice_area(corners, n) < 0) std::reverse(corners, corners + n);
        add(corners, n);
    };
    const int n = static_cast<int>(p.size());
    const int segments = closed && n > 2 ? n : n - 1;
    auto direction = [&](int i) {
        const QPointF d = p[(i + 1) % n] - p[i];
        return d / std::sqrt(d.x() * d.x() + d.y() * d.y());
    };
    for (int i = 0; i < segments; ++i) {
        const QPointF d = direction(i);
        const QPointF normal(-d.y() * half, d.x() * half);
        QPointF from = p[i], to = p[(i + 1) % n];
        if (!closed || n == 2) {
            if (i == 0) from -= d * half;
            if (i == segments - 1) to += d * half;
        }
        QPointF rectangle[4] = {from + normal, to + normal, to - normal, from - normal};
        piece(rectangle, 4);
    }
    // The bevels: at each inner point, and where a closed line starts.
    for (int i = closed && n > 2 ? 0 : 1; i < (closed && n > 2 ? n : n - 1); ++i) {
        const QPointF in = direction((i - 1 + n) % n), out = direction(i);
        const double turn = cross(in, out);
        if (turn == 0) continue;
        // The outer corner is on the side the line turns away from.
        const double side = turn > 0 ? -half : half;
        QPointF bevel[3] = {p[i], p[i] + QPointF(-in.y(), in.x()) * side, p[i] + QPointF(-out.y(), out.x()) * side};
        piece(bevel, 3);
    }
}

void CoverageMask::add_edge(QPointF from, QPointF to) {
    const double x0 = on_grid(from.x()), y0 = on_grid(from.y()), x1 = on_grid(to.x()), y1 = on_grid(to.y());
    if (!(y0 != y1) || !std::isfinite(x0 + y0 + x1 + y1)) return;
    const double right = width_;
    if (x0 >= 0 && x1 >= 0 && x0 <= right && x1 <= right) {
        add_piece(x0, y0, x1, y1);
        return;
    }
    // Cut where the edge crosses the mask's left and right sides. Left of
    // the mask a piece counts as standing on the left side, so that the
    // pixels to its right keep their winding; right of it, on the right side,
    // where it reaches no pixel but tells the row's sum to run to the end.
    double cuts[4] = {0, 1, 1, 1};
    int n = 1;
    for (const double side : {0.0, right})
        if ((x0 < side) != (x1 < side) && x0 != x1) cuts[n++] = (side - x0) / (x1 - x0);
    if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[n++] = 1;
    for (int i = 0; i + 1 < n; ++i) {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        const double ya = y0 + (y1 - y0) * t0, yb = y0 + (y1 - y0) * t1;
        double xa = x0 + (x1 - x0) * t0, xb = x0 + (x1 - x0) * t1;
        const double middle = (xa + xb) / 2;
        if (middle <= 0) xa = xb = 0;
        if (middle >= right) xa = xb = right;
        add_piece(std::clamp(xa, 0.0, right), ya, std::clamp(xb, 0.0, right), yb);
    }
}

void CoverageMask::add_piece(double x0, double y0, double x1, double y1) {
    if (!(y0 != y1)) return;
    float winding = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        winding = -1;
    }
    const double top = std::max(y0, 0.0);
    const double bottom = std::min(y1, static_cast<double>(height_));
    if (!(top < bottom)) return;
    const double slope = (x1 - x0) / (y1 - y0);
    const double last_column = width_;
    // Row by row from the top (the coordinates are not negative here, so a
    // cast is the floor).
    int row = static_cast<int>(top);
    double ya = top;
    double xa = x0 + (ya - y0) * slope;
    while (ya < bottom && row < height_) {
        const double yb = std::min(bottom, static_cast<double>(row + 1));
        const double xb = x0 + (yb - y0) * slope;
        const double lo = std::clamp(std::min(xa, xb), 0.0, last_column);
        const double hi = std::clamp(std::max(xa, xb), 0.0, last_column);
        const double dy = (yb - ya) * winding;
        const auto r = static_cast<std::size_t>(row);
        float* line = deltas_.data() + r * static_cast<std::size_t>(stride_);
        // In a column, the piece of the edge from p to q covers of this row's
        // pixel the part right of it, on average c + 1 - (p + q) / 2, and all
        // of each pixel further right.
        const int c0 = static_cast<int>(lo);
        const int c1 = std::min(static_cast<int>(hi), width_);
        first_[r] = std::min(first_[r], c0);
        end_[r] = std::max(end_[r], c1 + 2);
        if (c0 == c1 || hi - lo < 1e-9) {
            const double m = (lo + hi) / 2 - c0;
            line[c0] += static_cast<float>(dy * (1 - m));
            line[c0 + 1] += static_cast<float>(dy * m);
        } else {
            const double per_x = dy / (hi - lo);
            // The first column's part, the whole columns, the last one's part.
            double q = c0 + 1;
            double share = (q - lo) * per_x;
            double m = (lo + q) / 2 - c0;
            line[c0] += static_cast<float>(share * (1 - m));
            line[c0 + 1] += static_cast<float>(share * m);
            const auto half = static_cast<float>(per_x / 2);
            for (int c = c0 + 1; c < c1; ++c) {
                line[c] += half;
                line[c + 1] += half;
            }
            if (hi > c1) {
                share = (hi - c1) * per_x;
                m = (c1 + hi) / 2 - c1;
                line[c1] += static_cast<float>(share * (1 - m));
                line[c1 + 1] += static_cast<float>(share * m);
            }
        }
        ya = yb;
        xa = xb;
        ++row;
    }
}

int CoverageMask::coverage(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const float* line = deltas_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
    float sum = 0;
    for (int i = 0; i <= x; ++i) sum += line[i];
    return to_level(sum);
}

template <class ColourOfRow>
void CoverageMask::blend(QImage& image, ColourOfRow colour_of_row) {
    const bool usable = (image.format() == QImage::Format_ARGB32_Premultiplied ||
                         image.format() == QImage::Format_RGB32) &&
                        image.width() >= width_ && image.height() >= height_;
    for (int y = 0; y < height_; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const int first = first_[row], end = end_[row];
        if (first >= end) continue;
        first_[row] = stride_;
        end_[row] = 0;
        const QRgb premultiplied = colour_of_row(y);
        const unsigned alpha = qAlpha(premultiplied);
        float* line = deltas_.data() + row * static_cast<std::size_t>(stride_);
        QRgb* out = usable ? reinterpret_cast<QRgb*>(image.scanLine(y)) : nullptr;
        const int shown_end = std::min(end, width_);
        float sum = 0;
        for (int x = first; x < end; ++x) {
            sum += line[x];
            line[x] = 0;
            if (!out || x >= shown_end) continue;
            const int level = to_level(sum);
            if (level == 0) continue;
            // As Qt's painter blends a solid span: an opaque colour is
            // interpolated with what is there, any other is laid over it.
            if (alpha == 255) {
                out[x] = level == 255 ? premultiplied
                                      : interpolate_255(premultiplied, static_cast<unsigned>(level), out[x],
                                                        255 - static_cast<unsigned>(level));
            } else {
                const QRgb src = level == 255 ? premultiplied : byte_mul(premultiplied, static_cast<unsigned>(level));
                out[x] = source_over(src, out[x]);
            }
        }
    }
}

void CoverageMask::blend_into(QImage& image, QRgb premultiplied) {
    blend(image, [premultiplied](int) { return premultiplied; });
}

void CoverageMask::blend_into(QImage& image, const std::vector<QRgb>& row_colours) {
    if (row_colours.size() < static_cast<std::size_t>(height_)) {
        clear();
        return;
    }
    blend(image, [&row_colours](int y) { return row_colours[static_cast<std::size_t>(y)]; });
}

void CoverageMask::clear() {
    std::fill(deltas_.begin(), deltas_.end(), 0.0f);
    std::fill(first_.begin(), first_.end(), stride_);
    std::fill(end_.begin(), end_.end(), 0);
}

}  // namespace lumox::ui
