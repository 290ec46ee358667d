/*
 * Converts between the logical positions in the settings and physical window corners on a monitor.
 * widget_origin goes from settings to screen and measured_widget_position goes back; both apply
 * the same scale fallback and clamp in physical pixels, which keeps the two directions in step.
 * The clock functions supply the position to convert, stored or default, and widget_home_monitor
 * picks the monitor it counts from.
 */
#include "native/widget_placement.h"

#include <algorithm>
#include <cmath>

#include "settings/clock_instances.h"
#include "util/numbers.h"

namespace lumox::native {

namespace {

// Zero, negative, NaN and infinite scales become 1, so callers can multiply and divide by the
// result without a further check.
double safe_scale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1.0; }

// Raising the room to at least 0 keeps std::clamp's bounds in order when the window is larger than
// the monitor; the offset is then 0.
long long clamp_to_room(long long offset, long long monitor_size, long long window_size) {
    const long long room = std::max(monitor_size - window_size, 0LL);
    return std::clamp(offset, 0LL, room);
}

int clamp32(long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483648LL, 2147483647LL)); }

}  // namespace

WidgetSize widget_size_for(std::string_view size_name) {
    if (size_name == "S") return {180, 104};
    if (size_name == "L") return {320, 184};
    if (size_name == "XL") return {400, 230};
    return {240, 138};
}

// At scale 1.5 on a 1920 px wide monitor at x 0, a 360 px wide window stored at x = 40 from the
// right gets cx = 60 and left = 1920 - 360 - 60 = 1500. Measuring it gives 1920 - 1860 = 60, and
// 60 / 1.5 = 40 again.
PixelPoint widget_origin(PixelRect monitor, int width, int height, WidgetPosition position, double scale,
                         WidgetEdge edge) {
    const double s = safe_scale(scale);
    const long long cx = clamp_to_room(round_px(position.x * s), monitor.width, width);
    const long long cy = clamp_to_room(round_px(position.y * s), monitor.height, height);
    const long long left = edge == WidgetEdge::right
                               ? static_cast<long long>(monitor.x) + monitor.width - width - cx
                               : static_cast<long long>(monitor.x) + cx;
    return {clamp32(left), clamp32(static_cast<long long>(monitor.y) + cy)};
}

bool stands_on_monitor(PixelRect monitor, PixelRect window) {
    const long long left = std::max<long long>(monitor.x, window.x);
    const long long right =
        std::min<long long>(static_cast<long long>(monitor.x) + monitor.width, static_cast<long long>(window.x) + window.width);
    const long long top = std::max<long long>(monitor.y, window.y);
    const long long bottom = std::min<long long>(static_cast<long long>(monitor.y) + monitor.height,
                                                 static_cast<long long>(window.y) + window.height);
    // Both comparisons are strict, so touching is not overlapping: a window starting at x = 1920
    // beside a monitor spanning 0 to 1920 gives left = right and does not count.
    return left < right && top < bottom;
}

WidgetPosition measured_widget_position(PixelRect monitor, PixelRect window, double scale, WidgetEdge edge) {
    const double s = safe_scale(scale);
    const long long from_edge = edge == WidgetEdge::right
                                    ? (static_cast<long long>(monitor.x) + monitor.width) - (window.x + window.width)
                                    : static_cast<long long>(window.x) - monitor.x;
    const long long cx = clamp_to_room(from_edge, monitor.width, window.width);
    const long long cy = clamp_to_room(static_cast<long long>(window.y) - monitor.y, monitor.height, window.height);
    return {static_cast<double>(round_px(static_cast<double>(cx) / s)),
            static_cast<double>(round_px(static_cast<double>(cy) / s))};
}

double stored_clock_coordinate(double measured) { return measured > 0 ? measured : kFlushAgainstEdge; }

// With two "M" widgets before it, widget 2 defaults to x = 40 + 260 + 260 = 560 and y = 160.
// Earlier widgets count with their width even when they have a stored place of their own.
WidgetPosition clock_widget_position(const settings::WidgetSettings& widgets, std::size_t index) {
    double x = 40;
    for (std::size_t j = 0; j < index; ++j)
        x += widget_size_for(settings::clock_instance_or_default(widgets, j).size).width + 20;
    WidgetPosition p{x, 120.0 + 20.0 * static_cast<double>(index)};
    const settings::ClockInstanceSettings instance = settings::clock_instance_or_default(widgets, index);
    // Each coordinate is replaced on its own, so a widget with only pos_x stored keeps the default
    // y.
    if (instance.pos_x > 0) p.x = instance.pos_x;
    if (instance.pos_y > 0) p.y = instance.pos_y;
    return p;
}

bool clock_widget_at_default_place(const settings::WidgetSettings& widgets, std::size_t index) {
    const settings::ClockInstanceSettings instance = settings::clock_instance_or_default(widgets, index);
    // Negating "above 0" rather than testing "0 or less" makes a NaN coordinate count as not
    // placed, matching clock_widget_position.
    return !(instance.pos_x > 0) && !(instance.pos_y > 0);
}

PixelRect widget_home_monitor(PixelRect own, std::optional<PixelRect> island, bool at_default_place) {
    if (at_default_place && island && island->width > 0 && island->height > 0) return *island;
    return own;
}

// The index offset is physical, so it comes off before the division by the scale. At scale 1,
// widget 1 standing 304 px from the right and 144 px from the top gives the base 40, 120. The
// clamp comes before the subtraction, so the base can be negative: flush right, widget 1 gives x =
// -264.
WidgetPosition legacy_clock_base_position(PixelRect monitor, PixelRect window, double scale, int index) {
    const double s = safe_scale(scale);
    const long long from_right = (static_cast<long long>(monitor.x) + monitor.width) - (window.x + window.width);
    const long long cx = clamp_to_room(from_right, monitor.width, window.width);
    const long long cy = clamp_to_room(static_cast<long long>(window.y) - monitor.y, monitor.height, window.height);
    return {static_cast<double>(round_px((static_cast<double>(cx) - 264.0 * index) / s)),
            static_cast<double>(round_px((static_cast<double>(cy) - 24.0 * index) / s))};
}

}  // namespace lumox::native
