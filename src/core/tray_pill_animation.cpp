#include "core/tray_pill_animation.h"

#include <algorithm>

#include "core/island_start_values.h"

namespace lumox::core {

TrayPillAnimation::TrayPillAnimation(const settings::AppearanceSettings& appearance, ClockFn clock)
    : animation_(PillGeometry{std::max(sane_idle_side(appearance.idle_width), 10.0f),
                              std::max(sane_idle_side(appearance.idle_height), 10.0f),
                              appearance.border_radius},
                 std::move(clock)) {}

// Opening, staging and open collapse; a collapse that has begun ignores the
// click (closing-content) or is turned round (closing).
void TrayPillAnimation::toggle() {
    const std::uint8_t phase = animation_.phase;
    if (phase == 0 || phase == 5) animation_.begin_expand();
    else animation_.begin_collapse();
}

bool TrayPillAnimation::step() { return animation_.step(); }

}  // namespace lumox::core
