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

// The rows of the two concave fillets beside the top corners of a pill that
// hangs from the screen's top edge: each a box of `size` that overlaps the
// pill's side by a twelfth of it and starts that far below the pill's top,
// filled between its top edge, the pill's side and a quadratic curve from
// the box's outer top corner down to the pill's side (full at the top,
// nothing at the bottom). Only what lies beside the pill is given. Empty for
// an empty pill or size.
std::vector<PixelRect> fillet_rows(PixelRect pill, int size);

}  // namespace lumox::platform
