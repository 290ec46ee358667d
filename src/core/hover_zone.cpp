/*
 * Computes the pointer zone around the pill from the window's place, centred across it and scaled
 * to physical pixels.
 */
#include "core/hover_zone.h"

#include "util/numbers.h"

namespace lumox::core {

HoverZone hover_zone(const HoverZoneInput& in) {
    const double s = in.scale;
    const int zone_w = round_px((in.expanded ? 720.0 : in.idle_width) * s);
    const int zone_h = round_px((in.expanded ? 244.0 : in.idle_height) * s);
    const int zone_left = in.window.x + (in.window.width - zone_w) / 2;
    const int m = round_px(10 * s);
    HoverZone z;
    z.left = zone_left - m;
    z.right = zone_left + zone_w + m;
    z.top = in.window.y - m;
    // At scale 1 the hidden strip is 25 pixels: 10 above the window's top and 15 below.
    z.bottom = in.auto_hidden ? in.window.y + round_px(15 * s) : in.window.y + m + zone_h;
    return z;
}

}  // namespace lumox::core
