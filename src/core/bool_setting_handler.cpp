// The toggle handler: switches and chips of the settings pages.
#include <array>
#include <string>
#include <string_view>

#include "core/setting_handler_steps.h"
#include "core/setting_handlers.h"
#include "core/window_fill.h"
#include "settings/setting_keys.h"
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

// What follows a key's write besides its island flag.
enum class Then {
    nothing,
    hover,            // the island's hover flag (before the write)
    widgets_clock,    // clock_enabled, stats_enabled; the page's copies
    widgets_stats,    // stats_enabled, clock_enabled; the page's copies
    widgets_actions,  // actions_enabled (and enabled when switched on)
};

// The keys that do more than write their field (the field tables name the
// field of every key). Besides these rows: a key of the clock section
// rewrites the island clock, any other key of the widgets section brings
// the desktop widgets in line, and a clock widget key edits the selected
// clock widget.
struct BoolEffect {
    const char* key;
    IslandFlag island = nullptr;
    // The panel whose place in tab switching follows the flag.
    const char* panel = nullptr;
    Then then = Then::nothing;
};

using V = ui::VedudoWindow;

constexpr std::array kBoolEffects{
    BoolEffect{"auto-hide", &V::set_auto_hide},
    BoolEffect{"hover-enabled", &V::set_hover_enabled, nullptr, Then::hover},

    BoolEffect{"tab-home", &V::set_tab_home_enabled, "home"},
    BoolEffect{"tab-media", &V::set_tab_media_enabled, "media"},
    BoolEffect{"tab-calendar", &V::set_tab_calendar_enabled},
    BoolEffect{"tab-clock", &V::set_tab_clock_enabled, "clock"},
    BoolEffect{"tab-drop", &V::set_tab_drop_enabled, "drop"},
    BoolEffect{"tab-stats", &V::set_tab_stats_enabled, "stats"},
    BoolEffect{"tab-caffeine", &V::set_tab_caffeine_enabled},
    BoolEffect{"tab-settings", &V::set_tab_settings_enabled},
    BoolEffect{"tab-battery", &V::set_tab_battery_enabled},

    BoolEffect{"media-show-waveform", &V::set_media_show_waveform},
    BoolEffect{"media-pill-waveform", &V::set_media_pill_waveform},
    BoolEffect{"media-show-source", &V::set_media_show_source},
    BoolEffect{"media-auto-expand", &V::set_media_auto_expand},
    BoolEffect{"media-adaptive-accent", &V::set_media_adaptive_accent},

    BoolEffect{"alert-enabled", &V::set_alert_enabled},
    BoolEffect{"alert-monitor-charger-in", &V::set_alert_monitor_charger_in},
    BoolEffect{"alert-monitor-charger-out", &V::set_alert_monitor_charger_out},
    BoolEffect{"alert-monitor-low-battery", &V::set_alert_monitor_low_battery},
    BoolEffect{"alert-monitor-unlock", &V::set_alert_monitor_unlock},
    BoolEffect{"alert-monitor-bluetooth", &V::set_alert_monitor_bluetooth},
    BoolEffect{"alert-monitor-keys", &V::set_alert_monitor_keys},
    BoolEffect{"alert-monitor-camera", &V::set_alert_monitor_camera},
    BoolEffect{"alert-monitor-caffeine", &V::set_alert_monitor_caffeine},
    BoolEffect{"intelligence-always-on-charging", &V::set_always_on_charging},
    BoolEffect{"intelligence-always-on-low-battery", &V::set_always_on_low_battery},

    BoolEffect{"widgets-clock-enabled", nullptr, nullptr, Then::widgets_clock},
    BoolEffect{"widgets-stats-enabled", nullptr, nullptr, Then::widgets_stats},
    BoolEffect{"widgets-actions-enabled", nullptr, nullptr, Then::widgets_actions},
};

const BoolEffect kNoEffect{""};

const BoolEffect& effect_of(std::string_view key) {
    for (const BoolEffect& row : kBoolEffects)
        if (key == row.key) return row;
    return kNoEffect;
}

// The two widget switches write both kind flags in one edit, so the file
// never holds one switched and the other not.
void write_both_widget_kinds(bool value) {
    settings::patch_settings_json([value](settings::Document& doc) {
        settings::json_slot_at_path(doc, "widgets", "clock_enabled") = value;
        settings::json_slot_at_path(doc, "widgets", "stats_enabled") = value;
    });
}

void apply(const SettingHandlerState& state, const settings::KeyedField& field, bool value) {
    if (field.clock_instance) {
        edit_selected_clock_widget(
            state, [&](settings::ClockInstanceSettings& c) { settings::set_instance_field(c, field, value); });
        return;
    }
    ui::VedudoWindow* island = state.island.data();
    ui::SettingsWindow* window = state.settings.data();
    const BoolEffect& row = effect_of(field.key);
    switch (row.then) {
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
            // Hover reads the island's flag at once, and it stays even when
            // the write fails.
            if (island) island->set_hover_enabled(value);
            break;
        default:
            break;
    }
    settings::patch_settings_json(field.section, field.field, settings::Document(value));
    if (row.panel) process::set_tab_enabled(row.panel, value);
    if (row.island && island) (island->*row.island)(value);
    if (field.section == "clock" && island) refresh_vedudo_clock(*island);
    if (field.section == "widgets") run_widget_lifecycles(state);
}

}  // namespace

std::span<const char* const> bool_setting_keys() { return settings::key_names(settings::KeyKind::flag); }

void on_bool_setting_changed(const SettingHandlerState& state, const QString& key, bool value) {
    const Stopwatch stopwatch;
    const std::string shown = key.toStdString() + " = " + (value ? "true" : "false");
    log_line("[SETTINGS-LOG] on_bool_setting_changed start: " + shown);
    if (const settings::KeyedField* field = settings::find_keyed_field(key.toStdString(), settings::KeyKind::flag))
        apply(state, *field, value);
    else
        log_line("[Settings] Unknown bool setting: " + shown);
    if (state.settings) show_clock_preview_in_settings(*state.settings, settings::load_settings());
    log_line("[SETTINGS-LOG] on_bool_setting_changed completed in " + stopwatch.text());
}

}  // namespace lumox::core
