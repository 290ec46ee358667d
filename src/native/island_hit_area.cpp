#include "native/island_hit_area.h"

#include <cmath>
#include <limits>

namespace lumox::native {

namespace {

// An area given by inclusive logical bounds within the pill, moved by the
// pill's own place in the window (physical).
PixelRect inclusive(double left, double top, double right, double bottom, double s, int pill_left, int pill_top) {
    const int l = round_px(left * s), t = round_px(top * s);
    return {pill_left + l, pill_top + t, round_px(right * s) - l + 1, round_px(bottom * s) - t + 1};
}

}  // namespace

std::vector<PixelRect> island_hit_areas(const HitInput& in) {
    if (in.hit_width <= 0 || in.hit_height <= 0 || in.window_width <= 0) return {};
    const double s = in.scale;
    const int left = (in.window_width - in.hit_width) / 2;
    if (in.split && !in.popup) {
        // The split numbers are the tab bar's and the panels' places in the
        // expanded pill, which stands 12 px inside the window at each side.
        return {inclusive(16, 10, 704, 38, s, left, in.hit_top),    // tab bar
                inclusive(16, 50, 360, 216, s, left, in.hit_top),   // left part of the panel
                inclusive(444, 50, 704, 216, s, left, in.hit_top)}; // right part of the panel
    }
    return {{left, in.hit_top, in.hit_width, in.hit_height}};
}

bool hit_areas_contain(const std::vector<PixelRect>& areas, int x, int y) {
    for (const PixelRect& a : areas)
        if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
    return false;
}

}  // namespace lumox::native
