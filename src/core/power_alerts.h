#pragma once
// The battery, charger and caps lock steps of the one-second main tick.
#include <cstdint>

#include "core/alerts.h"
#include "platform/caps_lock.h"
#include "platform/power.h"

namespace lumox::core {

// Tri-states of the previous tick: 0 no, 1 yes, 2 not yet known. They start
// unknown so that the first tick only records the state.
struct PowerAlertState {
    std::uint8_t charging_state = 2;
    std::uint8_t low_battery_latch = 2;
    std::uint8_t caps_lock_state = 2;
};

// Battery percent and charger flag to the island; the charger and
// low-battery sounds and alerts on their edges. Skipped when the power
// state cannot be read.
void battery_step(ui::VedudoWindow& island, PowerAlertState& state, const AlertSettings& settings,
                  platform::Power& power, const PlaySound& play_sound);

// The caps lock sounds and the "keys" alert on each change. Skipped while
// the keyboard state cannot be read.
void caps_lock_step(ui::VedudoWindow& island, PowerAlertState& state, const AlertSettings& settings,
                    platform::CapsLock& caps_lock, const PlaySound& play_sound);

}  // namespace lumox::core
