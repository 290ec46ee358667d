/*
 * Turns power and caps lock readings into sounds and alerts when a state changes. Each step
 * compares the reading with PowerAlertState and then stores it, so a steady state stays quiet and
 * an unknown one (2) matches neither edge. The alert settings govern the alerts but not the
 * sounds.
 */
#include "core/power_alerts.h"

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

void sound(const PlaySound& play, std::string_view id) {
    if (play) play(id);
}

}  // namespace

void battery_step(ui::VedudoWindow& island, PowerAlertState& state, const AlertSettings& settings,
                  platform::Power& power, const PlaySound& play_sound) {
    const auto status = power.read();
    // A failed read leaves the state alone, so a charger change that lasts beyond the gap is
    // noticed at the next good read.
    if (!status) return;
    island.set_battery_percent(status->battery_percent);
    const bool charging = status->charger_online;
    // An unknown level (no battery) is never low.
    const bool present = status->has_battery && status->battery_percent != platform::kBatteryUnknown;
    // Low means 20 percent or less while off the charger. Unplugging at 15 percent therefore
    // raises charger_out and low_battery in the same tick, in that order.
    const bool low = present && status->battery_percent < 21 && !charging;

    if (state.charging_state == 0 && charging) {
        sound(play_sound, "charger_connected");
        if (settings.enabled && settings.monitor_charger_in)
            start_transient_alert(island, QStringLiteral("charger_in"), QString(), settings.duration_ms);
    } else if (state.charging_state == 1 && !charging) {
        sound(play_sound, "charger_disconnected");
        if (settings.enabled && settings.monitor_charger_out)
            start_transient_alert(island, QStringLiteral("charger_out"), QString(), settings.duration_ms);
    }
    state.charging_state = charging ? 1 : 0;

    if (state.low_battery_latch == 0 && low) {
        sound(play_sound, "battery_low");
        if (settings.enabled && settings.monitor_low_battery)
            start_transient_alert(island, QStringLiteral("low_battery"), QString(), settings.duration_ms);
    }
    state.low_battery_latch = low ? 1 : 0;

    island.set_battery_charging(charging);
}

void caps_lock_step(ui::VedudoWindow& island, PowerAlertState& state, const AlertSettings& settings,
                    platform::CapsLock& caps_lock, const PlaySound& play_sound) {
    const auto on = caps_lock.is_on();
    if (!on) return;
    if (state.caps_lock_state == 0 && *on) {
        sound(play_sound, "capslock_on");
        if (settings.enabled && settings.monitor_keys)
            start_transient_alert(island, QStringLiteral("keys"), QStringLiteral("locked"), settings.duration_ms);
    } else if (state.caps_lock_state == 1 && !*on) {
        sound(play_sound, "capslock_off");
        if (settings.enabled && settings.monitor_keys)
            start_transient_alert(island, QStringLiteral("keys"), QStringLiteral("unlocked"), settings.duration_ms);
    }
    // Stored even when alerts are off, so switching them on later does not replay an old change.
    state.caps_lock_state = *on ? 1 : 0;
}

}  // namespace lumox::core
