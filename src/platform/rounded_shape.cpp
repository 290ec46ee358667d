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

}  // namespace lumox::platform
