#include "native/island_hit_area.h"

#include <cmath>
#include <limits>

namespace lumox::native {

namespace {

// An area given by inclusive logical bounds.
PixelRect inclusive(double left, double top, double right, double bottom, double s) {
    const int l = round_px(left * s), t = round_px(top * s);
    return {l, t, round_px(right * s) - l + 1, round_px(bottom * s) - t + 1};
}

}  // namespace

std::vector<PixelRect> island_hit_areas(const HitInput& in) {
    if (in.hit_width <= 0 || in.hit_height <= 0) return {};
    const double s = in.scale;
    if (in.split) {
        return {inclusive(16, 10, 704, 38, s),    // tab bar
                inclusive(16, 50, 360, 216, s),   // left part of the panel
                inclusive(444, 50, 704, 216, s)}; // right part of the panel
    }
    if (in.window_width <= 0) return {};
    const int left = (in.window_width - in.hit_width) / 2;
    return {{left, in.hit_top, in.hit_width, in.hit_height}};
}

bool hit_areas_contain(const std::vector<PixelRect>& areas, int x, int y) {
    for (const PixelRect& a : areas)
        if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
    return false;
}

}  // namespace lumox::native
