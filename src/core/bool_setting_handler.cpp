// The toggle handler: switches and chips of the settings pages.
#include <array>
#include <string>

#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/elapsed.h"
#include "util/log.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

using IslandFlag = void (ui::VedudoWindow::*)(const bool&);
using InstanceFlag = void (*)(settings::ClockInstanceSettings&, bool);

// What follows a row's write besides its island flag.
enum class Then {
    nothing,
    hover,            // the process-wide hover flag (before the write)
    clock,            // the island's clock texts in the new format
    widgets,          // the desktop widgets
    widgets_clock,    // clock_enabled, stats_enabled; the page's copies
    widgets_stats,    // stats_enabled, clock_enabled; the page's copies
    widgets_actions,  // actions_enabled (and enabled when switched on)
    clock_instance,   // one flag of the selected clock widget
};

struct BoolKey {
    const char* key;
    const char* section;
    const char* field;
    IslandFlag island = nullptr;
    // The panel whose place in tab switching follows the flag.
    const char* panel = nullptr;
    Then then = Then::nothing;
    InstanceFlag instance = nullptr;
};

using V = ui::VedudoWindow;

constexpr std::array kBoolKeys{
    BoolKey{"auto-hide", "appearance", "auto_hide", &V::set_auto_hide},
    BoolKey{"hover-enabled", "hover", "enabled", &V::set_hover_enabled, nullptr, Then::hover},
    BoolKey{"reserve-top-area", "advanced", "reserve_top_area"},
    BoolKey{"full-width-bar", "advanced", "full_width_bar"},
    BoolKey{"top-bar-widgets", "advanced", "top_bar_widgets"},
    BoolKey{"capture-enabled", "capture", "enabled"},
    BoolKey{"include-cursor", "capture", "include_cursor"},
    BoolKey{"show-recording-indicator", "capture", "show_recording_indicator"},
    BoolKey{"mic-enabled", "capture", "mic_enabled"},
    BoolKey{"system-audio-enabled", "capture", "system_audio_enabled"},

    BoolKey{"tab-home", "tabs", "home", &V::set_tab_home_enabled, "home"},
    BoolKey{"tab-media", "tabs", "media", &V::set_tab_media_enabled, "media"},
    BoolKey{"tab-calendar", "tabs", "calendar", &V::set_tab_calendar_enabled},
    BoolKey{"tab-clock", "tabs", "clock", &V::set_tab_clock_enabled, "clock"},
    BoolKey{"tab-drop", "tabs", "drop", &V::set_tab_drop_enabled, "drop"},
    BoolKey{"tab-capture", "tabs", "capture"},
    BoolKey{"tab-notifications", "tabs", "notifications"},
    BoolKey{"tab-stats", "tabs", "stats", &V::set_tab_stats_enabled, "stats"},
    BoolKey{"tab-caffeine", "tabs", "caffeine", &V::set_tab_caffeine_enabled},
    BoolKey{"tab-settings", "tabs", "settings", &V::set_tab_settings_enabled},
    BoolKey{"tab-battery", "tabs", "battery", &V::set_tab_battery_enabled},

    BoolKey{"media-show-waveform", "media", "show_waveform", &V::set_media_show_waveform},
    BoolKey{"media-pill-waveform", "media", "pill_waveform", &V::set_media_pill_waveform},
    BoolKey{"media-show-source", "media", "show_source", &V::set_media_show_source},
    BoolKey{"media-auto-expand", "media", "auto_expand", &V::set_media_auto_expand},
    BoolKey{"media-adaptive-accent", "media", "adaptive_accent", &V::set_media_adaptive_accent},

    BoolKey{"clock-24h", "clock", "mode_24h", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-seconds", "clock", "show_seconds", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-ampm", "clock", "show_ampm", nullptr, nullptr, Then::clock},
    BoolKey{"clock-blink-colon", "clock", "blink_colon", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-weekday", "clock", "show_weekday", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-date", "clock", "show_date", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-utc", "clock", "show_utc", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-timer", "clock", "show_timer", nullptr, nullptr, Then::clock},
    BoolKey{"clock-show-stopwatch", "clock", "show_stopwatch", nullptr, nullptr, Then::clock},

    BoolKey{"sounds-enabled", "sounds", "enabled"},
    BoolKey{"sound-timer-complete", "sounds", "timer_complete"},
    BoolKey{"sound-stopwatch", "sounds", "stopwatch"},
    BoolKey{"sound-battery-low", "sounds", "battery_low"},
    BoolKey{"sound-charger-connected", "sounds", "charger_connected"},
    BoolKey{"sound-charger-disconnected", "sounds", "charger_disconnected"},
    BoolKey{"sound-capslock-on", "sounds", "capslock_on"},
    BoolKey{"sound-capslock-off", "sounds", "capslock_off"},
    BoolKey{"sound-unlock", "sounds", "unlock"},

    BoolKey{"alert-enabled", "lumox_alert", "enabled", &V::set_alert_enabled},
    BoolKey{"alert-monitor-charger-in", "lumox_alert", "monitor_charger_in", &V::set_alert_monitor_charger_in},
    BoolKey{"alert-monitor-charger-out", "lumox_alert", "monitor_charger_out", &V::set_alert_monitor_charger_out},
    BoolKey{"alert-monitor-low-battery", "lumox_alert", "monitor_low_battery", &V::set_alert_monitor_low_battery},
    BoolKey{"alert-monitor-unlock", "lumox_alert", "monitor_unlock", &V::set_alert_monitor_unlock},
    BoolKey{"alert-monitor-bluetooth", "lumox_alert", "monitor_bluetooth", &V::set_alert_monitor_bluetooth},
    BoolKey{"alert-monitor-keys", "lumox_alert", "monitor_keys", &V::set_alert_monitor_keys},
    BoolKey{"alert-monitor-camera", "lumox_alert", "monitor_camera", &V::set_alert_monitor_camera},
    BoolKey{"alert-monitor-caffeine", "lumox_alert", "monitor_caffeine", &V::set_alert_monitor_caffeine},
    BoolKey{"intelligence-always-on-charging", "intelligence", "always_on_charging", &V::set_always_on_charging},
    BoolKey{"intelligence-always-on-low-battery", "intelligence", "always_on_low_battery",
            &V::set_always_on_low_battery},

    BoolKey{"advanced-reserve-top-area", "advanced", "reserve_top_area"},
    BoolKey{"advanced-full-width-bar", "advanced", "full_width_bar"},
    BoolKey{"advanced-top-bar-widgets", "advanced", "top_bar_widgets"},
    BoolKey{"drop-enabled", "drop", "enabled"},
    BoolKey{"drop-auto-expand", "drop", "auto_expand"},
    BoolKey{"drop-open-after-drop", "drop", "open_after_drop"},

    BoolKey{"widgets-enabled", "widgets", "enabled", nullptr, nullptr, Then::widgets},
    BoolKey{"widgets-click-through", "widgets", "click_through", nullptr, nullptr, Then::widgets},
    BoolKey{"widgets-locked", "widgets", "locked", nullptr, nullptr, Then::widgets},
    BoolKey{"widgets-clock-enabled", "widgets", "clock_enabled", nullptr, nullptr, Then::widgets_clock},
    BoolKey{"widgets-stats-enabled", "widgets", "stats_enabled", nullptr, nullptr, Then::widgets_stats},
    BoolKey{"widgets-actions-enabled", "widgets", "actions_enabled", nullptr, nullptr, Then::widgets_actions},
    BoolKey{"widgets-stats-show-cpu", "widgets", "show_cpu", nullptr, nullptr, Then::clock_instance,
            [](settings::ClockInstanceSettings& c, bool v) { c.show_cpu = v; }},
    BoolKey{"widgets-stats-show-ram", "widgets", "show_ram", nullptr, nullptr, Then::clock_instance,
            [](settings::ClockInstanceSettings& c, bool v) { c.show_ram = v; }},
    BoolKey{"widgets-stats-show-battery", "widgets", "show_battery", nullptr, nullptr, Then::clock_instance,
            [](settings::ClockInstanceSettings& c, bool v) { c.show_battery = v; }},
    BoolKey{"widgets-stats-show-percentage", "widgets", "show_percentage", nullptr, nullptr, Then::clock_instance,
            [](settings::ClockInstanceSettings& c, bool v) { c.show_percentage = v; }},
};

constexpr auto kKeyNames = [] {
    std::array<const char*, kBoolKeys.size()> names{};
    for (std::size_t i = 0; i < kBoolKeys.size(); ++i) names[i] = kBoolKeys[i].key;
    return names;
}();

const BoolKey* find_key(const QString& key) {
    const QByteArray bytes = key.toUtf8();
    for (const BoolKey& row : kBoolKeys)
        if (bytes == row.key) return &row;
    return nullptr;
}

// The two widget switches write both kind flags in one edit, so the file
// never holds one switched and the other not.
void write_both_widget_kinds(bool value) {
    settings::patch_settings_json([value](settings::Document& doc) {
        settings::json_slot_at_path(doc, "widgets", "clock_enabled") = value;
        settings::json_slot_at_path(doc, "widgets", "stats_enabled") = value;
    });
}

void apply(const SettingHandlerState& state, const BoolKey& row, bool value) {
    ui::VedudoWindow* island = state.island.data();
    ui::SettingsWindow* window = state.settings.data();
    switch (row.then) {
        case Then::clock_instance:
            edit_selected_clock_widget(state, [&](settings::ClockInstanceSettings& c) { row.instance(c, value); });
            return;
        case Then::widgets_clock:
        case Then::widgets_stats:
            write_both_widget_kinds(value);
            if (window) {
                if (row.then == Then::widgets_clock)
                    window->set_widgets_clock_enabled(value);
                else
                    window->set_widgets_stats_enabled(value);
                if (value) window->set_widgets_enabled(true);
            }
            run_widget_lifecycles(state);
            return;
        case Then::widgets_actions:
            settings::patch_settings_json([value](settings::Document& doc) {
                settings::json_slot_at_path(doc, "widgets", "actions_enabled") = value;
                if (value) settings::json_slot_at_path(doc, "widgets", "enabled") = true;
            });
            if (value && window) window->set_widgets_enabled(true);
            run_widget_lifecycles(state);
            return;
        case Then::hover:
            // Hover reads this at once, and it stays even when the write fails.
            process::hover_enabled = value;
            break;
        default:
            break;
    }
    settings::patch_settings_json(row.section, row.field, settings::Document(value));
    if (row.panel) process::set_tab_enabled(row.panel, value);
    if (row.island && island) (island->*row.island)(value);
    if (row.then == Then::clock && island) refresh_vedudo_clock(*island);
    if (row.then == Then::widgets) run_widget_lifecycles(state);
}

}  // namespace

std::span<const char* const> bool_setting_keys() { return kKeyNames; }

void on_bool_setting_changed(const SettingHandlerState& state, const QString& key, bool value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + (value ? "true" : "false");
    log_line("[SETTINGS-LOG] on_bool_setting_changed start: " + shown);
    if (const BoolKey* row = find_key(key))
        apply(state, *row, value);
    else
        log_line("[Settings] Unknown bool setting: " + shown);
    if (state.settings) show_clock_preview_in_settings(*state.settings, settings::load_settings());
    log_line("[SETTINGS-LOG] on_bool_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
