#include "platform/rounded_shape.h"

#include <algorithm>
#include <cmath>

namespace lumox::platform {

namespace {

// How far the curve of a corner of radius r stands in from the side at the
// row `row` rows from the corner's outer edge (pixel centres).
int corner_inset(int r, int row) {
    const double dy = r - (row + 0.5);
    const double dx = std::sqrt(std::max(0.0, double(r) * r - dy * dy));
    return static_cast<int>(std::lround(r - dx));
}

}  // namespace

std::vector<PixelRect> rounded_rect_rows(PixelRect rect, int top_radius, int bottom_radius) {
    std::vector<PixelRect> rows;
    if (rect.width <= 0 || rect.height <= 0) return rows;
    const int cap = std::min(rect.width, rect.height) / 2;
    const int top = std::clamp(top_radius, 0, cap);
    const int bottom = std::clamp(bottom_radius, 0, cap);
    auto row = [&](int y, int inset) {
        rows.push_back({rect.x + inset, y, rect.width - 2 * inset, 1});
    };
    for (int i = 0; i < top; ++i) row(rect.y + i, corner_inset(top, i));
    const int middle = rect.height - top - bottom;
    if (middle > 0) rows.push_back({rect.x, rect.y + top, rect.width, middle});
    for (int i = bottom - 1; i >= 0; --i) row(rect.y + rect.height - 1 - i, corner_inset(bottom, i));
    return rows;
}

std::vector<PixelRect> fillet_rows(PixelRect pill, int size) {
    std::vector<PixelRect> rows;
    if (pill.width <= 0 || pill.height <= 0 || size <= 0) return rows;
    const int overlap = std::max(1, static_cast<int>(std::lround(size / 12.0)));
    const int top = pill.y + overlap;
    for (int i = 0; i < size; ++i) {
        // The curve (1-t)^2 (n, n) + 2t(1-t) (n, 0) + t^2 (0, 0) of the left
        // box stands at n(1 - t^2) where (1-t)^2 = y/n: the fill reaches
        // n t^2 out from the pill's side.
        const double t = 1.0 - std::sqrt((i + 0.5) / size);
        const int beside = static_cast<int>(std::lround(size * t * t)) - overlap;
        if (beside <= 0) break;
        rows.push_back({pill.x - beside, top + i, beside, 1});
        rows.push_back({pill.x + pill.width, top + i, beside, 1});
    }
    return rows;
}

}  // namespace lumox::platform
