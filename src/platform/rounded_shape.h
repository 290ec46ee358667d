#pragma once
// The rows of rectangles that make up a rectangle with rounded corners, for
// window shapes that take the outline of what a window draws (the X Shape
// extension takes rectangles, not curves). Pixels the curve crosses at less
// than half coverage are left out, as antialiased drawing leaves them
// mostly transparent.
#include <vector>

#include "platform/island_window.h"

namespace lumox::platform {

// Top and bottom corners may differ (a pill hanging from the screen's top
// edge is square above); each radius is capped at half the width and half
// the height. Empty for an empty rectangle.
std::vector<PixelRect> rounded_rect_rows(PixelRect rect, int top_radius, int bottom_radius);

}  // namespace lumox::platform
