#pragma once
// The tray pill on the island's animation: the same phases and timing, with
// the idle geometry of the settings (each side at least 10) and the open
// pill at 720 x 244, radius 20.
#include "core/pill_animation.h"
#include "native/tray_pill.h"
#include "settings/settings.h"

namespace lumox::core {

class TrayPillAnimation : public native::TrayPill {
public:
    explicit TrayPillAnimation(const settings::AppearanceSettings& appearance, ClockFn clock = SteadyClock::now);

    void toggle() override;
    bool step() override;
    bool open() const override { return animation_.phase != 0; }

    const PillAnimation& animation() const { return animation_; }

private:
    PillAnimation animation_;
};

}  // namespace lumox::core
