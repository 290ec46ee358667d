#pragma once
// The island's transient alerts (charger, low battery, caps lock, unlock) and
// the closures that the lock-screen and camera watchers post to the UI thread.
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

#include "settings/settings.h"
#include "ui/fwd.h"

namespace lumox::core {

// The alert section's fields that raising an alert reads; filled from the
// current settings at each use.
struct AlertSettings {
    bool enabled = true;
    bool monitor_charger_in = true;
    bool monitor_charger_out = true;
    bool monitor_low_battery = true;
    bool monitor_unlock = true;
    bool monitor_keys = true;
    std::uint32_t duration_ms = 3000;
};

// The alert fields of a settings record.
AlertSettings alert_settings_from(const settings::LumoxSettings& settings);

// Asks the event sound player for the sound of an event ("charger_connected",
// "capslock_on", ...); whether and what it plays is the player's decision.
using PlaySound = std::function<void(std::string_view sound_id)>;

// Shows a transient alert and arms its own expiry timer. An alert is
// cleared only by the timer of that very alert: a newer alert, of the same
// kind or another, gets its full duration.
void start_transient_alert(ui::VedudoWindow& island, const QString& kind, const QString& text,
                           std::uint32_t duration_ms);

// Posted by the lock-screen watcher after the screen was unlocked.
void on_screen_unlocked(ui::VedudoWindow* island, const AlertSettings& settings);

// Posted by the camera watcher with the new state.
void set_camera_in_use(ui::VedudoWindow* island, bool in_use);

}  // namespace lumox::core
