#pragma once
// The island window's place and styling: held at the top centre of its
// monitor (shifted by the pill offsets) at a fixed physical size, above the
// other windows, without focus or taskbar entry, and taking pointer input
// only where the pill is.
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/island_window.h"

class QWindow;

namespace lumox::native {

// The island's geometry as the native side last placed and published it.
struct IslandGeometry {
    std::atomic<float> dpi_scale{0};          // 0 until set
    std::atomic<std::int32_t> offset_x{0};    // logical, truncated
    std::atomic<std::int32_t> offset_y{0};
    std::atomic<std::int32_t> window_width{0};  // physical
    std::atomic<std::int32_t> window_height{0};
    std::atomic<std::int32_t> target_x{0};      // physical
    std::atomic<std::int32_t> target_y{0};
    std::atomic<std::int32_t> pill_hit_width{0};  // physical
    std::atomic<std::int32_t> pill_hit_height{0};
    std::atomic<std::int32_t> pill_hit_top{0};
    std::atomic<bool> split_hit_areas{false};
};
IslandGeometry& island_geometry();

// Where the island window goes on a monitor: (max(idle width, 720) + 24) x
// max(idle height, 244) logical pixels times the scale, centred, shifted by
// the offsets (logical pixels times the scale). None when the size is empty.
std::optional<platform::PixelRect> island_window_rect(platform::PixelRect monitor, double scale, float offset_x,
                                                      float offset_y, float idle_width, float idle_height);

// Styles and places the island window once it exists; the input area starts
// as the idle pill at the window's top.
void setup_vedudo_window(platform::IslandWindowSystem& system, QWindow* window, float offset_x, float offset_y,
                         float idle_width, float idle_height, double scale);

}  // namespace lumox::native
