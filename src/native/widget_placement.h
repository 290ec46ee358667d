#pragma once
// Where desktop widgets stand. The settings hold positions in logical
// pixels: clock widgets measure x from the right edge of their monitor,
// generic widgets from its left edge, both y from the top. Conversions to
// and from physical pixels round to the nearest pixel both ways, so that a
// widget placed from a stored position measures back to the same position
// at every scale (no creep).
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/island_window.h"
#include "settings/settings.h"

namespace lumox::native {

using platform::PixelPoint;
using platform::PixelRect;

struct WidgetSize {
    int width = 0;
    int height = 0;
    bool operator==(const WidgetSize&) const = default;
};

// The clock widget sizes in logical pixels: "S" 180 x 104, "L" 320 x 184,
// "XL" 400 x 230, any other name (exact comparison) "M" 240 x 138.
WidgetSize widget_size_for(std::string_view size_name);

// The generic widget card's fixed size.
inline constexpr WidgetSize kGenericWidgetSize{260, 160};

enum class WidgetEdge { right, left };

struct WidgetPosition {
    double x = 0;
    double y = 0;
    bool operator==(const WidgetPosition&) const = default;
};

// The physical top-left corner of a window of `width` x `height` physical
// pixels stored at `position`, kept wholly on the monitor: a position beyond
// the room puts it against the far edge, a negative one against the near
// edge, a window larger than the monitor against the near edge.
PixelPoint widget_origin(PixelRect monitor, int width, int height, WidgetPosition position, double scale,
                         WidgetEdge edge);

// The stored form of where a window stands: its distance from the edge and
// from the top, each clamped to the room on the monitor, in whole logical
// pixels.
WidgetPosition measured_widget_position(PixelRect monitor, PixelRect window, double scale, WidgetEdge edge);

// Whether the window stands on the monitor (wholly or in part): a window
// off it, where a manager put it or a drag beyond the screen left it, has
// no place to keep.
bool stands_on_monitor(PixelRect monitor, PixelRect window);

// A clock widget's pos_x or pos_y of 0 (or less) means "not placed yet"; a
// widget measured flush against the edge is stored as this value instead,
// which still reads as placed and places at 0.
inline constexpr double kFlushAgainstEdge = 0.01;
double stored_clock_coordinate(double measured);

// The place of clock widget i: its stored pos_x and pos_y where each is
// above 0, else the default row: x = 40 plus, for every widget before it,
// its width and a 20 px gap; y = 120 + 20 i.
WidgetPosition clock_widget_position(const settings::WidgetSettings& widgets, std::size_t index);

// Whether clock widget i has no stored place at all (neither pos_x nor
// pos_y above 0): it stands in the default row.
bool clock_widget_at_default_place(const settings::WidgetSettings& widgets, std::size_t index);

// The monitor a widget's position is measured on. A widget at its default
// place follows the island, so that a new widget appears on the monitor
// where the user finds Lumox; one with a stored place keeps the monitor it
// stands on, which its position was measured from. Without a known island
// monitor, its own.
PixelRect widget_home_monitor(PixelRect own, std::optional<PixelRect> island, bool at_default_place);

// The legacy base position that the clock widget with this index was
// offset from (264 physical pixels leftward and 24 downward per index),
// as stats_pos_x and stats_pos_y keep it.
WidgetPosition legacy_clock_base_position(PixelRect monitor, PixelRect window, double scale, int index);

}  // namespace lumox::native
