#pragma once
// Where the island takes pointer input, in physical pixels relative to the
// window's top-left corner. Everything else of the transparent window lets
// clicks through to the windows below. One pure function serves every
// backend (the X11 input shape here).
#include <vector>

#include "platform/island_window.h"
#include "util/numbers.h"

namespace lumox::native {

using platform::PixelRect;

struct HitInput {
    int window_width = 0;  // physical
    int hit_width = 0;     // the visible pill, physical; 0 while it is hidden
    int hit_height = 0;
    int hit_top = 0;       // below the window's top edge
    bool split = false;    // expanded on the clock or media tab
    double scale = 1.0;
    bool popup = false;    // a popup menu and its click-away backdrop are shown
};

// The interactive areas: the pill rectangle, or on the open clock and media
// tabs the tab bar strip and the two panel blocks beside the gap between them
// (placed by the pill's top-left corner in the window). While a popup is
// open the whole pill takes the pointer, split or not: the backdrop under the
// popup covers the pill, and the popup may hang over the gaps.
std::vector<PixelRect> island_hit_areas(const HitInput& in);

// Whether a window point lies in one of the areas.
bool hit_areas_contain(const std::vector<PixelRect>& areas, int x, int y);

}  // namespace lumox::native
