#pragma once
// Where the pointer counts as on the island for hover to open and close:
// the pill's full size (expanded or idle) with a margin each side and
// below. The placement tick asks whether the pointer is in it, and while
// that tick sleeps the pointer's motion is checked against it. It takes no
// input: clicks in the margin go to the windows below.

#include "platform/island_window.h"

namespace lumox::core {

struct HoverZoneInput {
    platform::PixelRect window;  // the island window on the screen, physical
    double scale = 1.0;          // physical pixels per logical pixel
    bool expanded = false;
    double idle_width = 0;       // logical
    double idle_height = 0;
    // An auto-hidden pill that is collapsed and not hovered wakes only at a
    // thin strip at the top.
    bool auto_hidden = false;
};

// The zone in screen pixels; edges belong to it.
struct HoverZone {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(platform::PixelPoint p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    // How far the point is from the zone along the farther axis (0 inside):
    // the least distance a pointer must move on one axis to get in.
    int distance(platform::PixelPoint p) const {
        const int dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0);
        const int dy = p.y < top ? top - p.y : (p.y > bottom ? p.y - bottom : 0);
        return dx > dy ? dx : dy;
    }
};

HoverZone hover_zone(const HoverZoneInput& in);

}  // namespace lumox::core
