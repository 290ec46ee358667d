// The field tables of every settings record: JSON key, member, default and
// the settings window's keys of the field, in declaration order (which is
// also the order of the array form). A setting is declared here once: the
// readers, the writer, the defaults, the three setting handlers and the
// settings window's start values all take it from its row.
#include <array>

#include "settings/field_table.h"

namespace lumox::settings {
namespace {

using LS = LumoxSettings;
constexpr std::array root_fields{
    record("appearance", &LS::appearance),
    record("hover", &LS::hover),
    record("advanced", &LS::advanced),
    record("capture", &LS::capture),
    record("media", &LS::media),
    record("tabs", &LS::tabs),
    record("clock", &LS::clock),
    record("sounds", &LS::sounds),
    record("cal", &LS::cal),
    record("shortcuts", &LS::shortcuts),
    record("lumox_alert", &LS::lumox_alert),
    record("intelligence", &LS::intelligence),
    record("drop", &LS::drop),
    record("widgets", &LS::widgets),
};

using AP = AppearanceSettings;
constexpr std::array appearance_fields{
    f32("idle_width", &AP::idle_width, 184.0f, "idle-width"),
    f32("idle_height", &AP::idle_height, 36.0f, "idle-height"),
    f32("border_radius", &AP::border_radius, 9.0f, "border-radius"),
    f32("pill_offset", &AP::pill_offset, 0.0f),
    f32("pill_y_offset", &AP::pill_y_offset, 0.0f),
    flag("auto_hide", &AP::auto_hide, false, "auto-hide"),
    f32("notch_opacity", &AP::notch_opacity, 100.0f, "appearance-opacity", "notch-opacity"),
    f32("inactive_opacity", &AP::inactive_opacity, 100.0f, "inactive-opacity"),
    text("shape", &AP::shape, "curved", "shape"),
    text("idle_pill_mode", &AP::idle_pill_mode, "none", "idle-pill-mode"),
    text("idle_custom_name", &AP::idle_custom_name, "", "idle-custom-name"),
    text("notch_color", &AP::notch_color, "#000000", "notch-color"),
    text("accent_color", &AP::accent_color, "#0066FF", "accent-color"),
    text("appearance_mode", &AP::appearance_mode, "solid", "appearance-mode"),
};

using HO = HoverSettings;
constexpr std::array hover_fields{
    flag("enabled", &HO::enabled, true, "hover-enabled"),
    u32("open_delay", &HO::open_delay, 120, "open-delay"),
    u32("close_delay", &HO::close_delay, 500, "close-delay"),
};

using AD = AdvancedSettings;
constexpr std::array advanced_fields{
    flag("reserve_top_area", &AD::reserve_top_area, false, "reserve-top-area", "advanced-reserve-top-area"),
    u32("reserve_top_height", &AD::reserve_top_height, 67, "reserve-top-height", "advanced-reserve-top-height"),
    flag("full_width_bar", &AD::full_width_bar, false, "full-width-bar", "advanced-full-width-bar"),
    flag("top_bar_widgets", &AD::top_bar_widgets, true, "top-bar-widgets", "advanced-top-bar-widgets"),
};

using CA = CaptureSettings;
constexpr std::array capture_fields{
    flag("enabled", &CA::enabled, true, "capture-enabled"),
    text("default_screenshot_mode", &CA::default_screenshot_mode, "fullscreen"),
    text("default_recording_mode", &CA::default_recording_mode, "fullscreen"),
    text("save_screenshots_to", &CA::save_screenshots_to, ""),
    text("save_recordings_to", &CA::save_recordings_to, ""),
    flag("include_cursor", &CA::include_cursor, false, "include-cursor"),
    flag("show_recording_indicator", &CA::show_recording_indicator, true, "show-recording-indicator"),
    flag("mic_enabled", &CA::mic_enabled, false, "mic-enabled"),
    flag("system_audio_enabled", &CA::system_audio_enabled, false, "system-audio-enabled"),
};

using ME = MediaSettings;
constexpr std::array media_fields{
    text("calendar_url", &ME::calendar_url, "", "media-calendar-url"),
    list("google_calendar_ids", &ME::google_calendar_ids),
    flag("show_dashboard", &ME::show_dashboard, true),
    flag("show_upcoming", &ME::show_upcoming, true),
    flag("show_notifications", &ME::show_notifications, true),
    flag("show_calendar_strip", &ME::show_calendar_strip, true),
    flag("show_lyrics", &ME::show_lyrics, true),
    flag("show_backdrop", &ME::show_backdrop, true),
    flag("cover_art_animate", &ME::cover_art_animate, true),
    flag("cover_art_hover", &ME::cover_art_hover, true),
    flag("adaptive_accent", &ME::adaptive_accent, true, "media-adaptive-accent"),
    f64("eq_complexity", &ME::eq_complexity, 30.0),
    flag("show_waveform", &ME::show_waveform, true, "media-show-waveform"),
    flag("pill_waveform", &ME::pill_waveform, true, "media-pill-waveform"),
    flag("auto_expand", &ME::auto_expand, true, "media-auto-expand"),
    flag("show_source", &ME::show_source, true, "media-show-source"),
};

using TA = TabsSettings;
constexpr std::array tabs_fields{
    flag("home", &TA::home, true, "tab-home"),
    flag("media", &TA::media, true, "tab-media"),
    flag("calendar", &TA::calendar, true, "tab-calendar"),
    flag("clock", &TA::clock, true, "tab-clock"),
    flag("drop", &TA::drop, true, "tab-drop"),
    flag("capture", &TA::capture, true, "tab-capture"),
    flag("notifications", &TA::notifications, true, "tab-notifications"),
    flag("stats", &TA::stats, true, "tab-stats"),
    flag("caffeine", &TA::caffeine, true, "tab-caffeine"),
    flag("settings", &TA::settings, true, "tab-settings"),
    flag("battery", &TA::battery, true, "tab-battery"),
};

using CL = ClockSettings;
constexpr std::array clock_fields{
    flag("mode_24h", &CL::mode_24h, false, "clock-24h"),
    flag("show_seconds", &CL::show_seconds, false, "clock-show-seconds"),
    flag("show_ampm", &CL::show_ampm, true, "clock-show-ampm"),
    flag("blink_colon", &CL::blink_colon, true, "clock-blink-colon"),
    flag("show_weekday", &CL::show_weekday, true, "clock-show-weekday"),
    flag("show_date", &CL::show_date, true, "clock-show-date"),
    flag("show_utc", &CL::show_utc, false, "clock-show-utc"),
    flag("show_timer", &CL::show_timer, false, "clock-show-timer"),
    flag("show_stopwatch", &CL::show_stopwatch, false, "clock-show-stopwatch"),
};

using SO = SoundsSettings;
constexpr std::array sounds_fields{
    flag("enabled", &SO::enabled, true, "sounds-enabled"),
    flag("timer_complete", &SO::timer_complete, true, "sound-timer-complete"),
    flag("stopwatch", &SO::stopwatch, true, "sound-stopwatch"),
    flag("battery_low", &SO::battery_low, true, "sound-battery-low"),
    flag("charger_connected", &SO::charger_connected, true, "sound-charger-connected"),
    flag("charger_disconnected", &SO::charger_disconnected, true, "sound-charger-disconnected"),
    flag("capslock_on", &SO::capslock_on, true, "sound-capslock-on"),
    flag("capslock_off", &SO::capslock_off, true, "sound-capslock-off"),
    flag("unlock", &SO::unlock, true, "sound-unlock"),
    text("custom_timer_complete_path", &SO::custom_timer_complete_path, ""),
    text("custom_stopwatch_path", &SO::custom_stopwatch_path, ""),
    text("custom_battery_low_path", &SO::custom_battery_low_path, ""),
    text("custom_charger_connected_path", &SO::custom_charger_connected_path, ""),
    text("custom_charger_disconnected_path", &SO::custom_charger_disconnected_path, ""),
    text("custom_capslock_on_path", &SO::custom_capslock_on_path, ""),
    text("custom_capslock_off_path", &SO::custom_capslock_off_path, ""),
    text("custom_unlock_path", &SO::custom_unlock_path, ""),
};

using CS = CalSettings;
constexpr std::array cal_fields{
    f32("width", &CS::width, 900.0f, "cal-width"),
    f32("height", &CS::height, 480.0f, "cal-height"),
};

using SH = ShortcutsSettings;
constexpr std::array shortcuts_fields{
    text("toggle_lumox", &SH::toggle_lumox, "Alt+Space", "shortcut-toggle-lumox"),
    text("tab_home", &SH::tab_home, "", "shortcut-tab-home"),
    text("tab_media", &SH::tab_media, "", "shortcut-tab-media"),
    text("tab_calendar", &SH::tab_calendar, "", "shortcut-tab-calendar"),
    text("tab_clock", &SH::tab_clock, "", "shortcut-tab-clock"),
    text("tab_drop", &SH::tab_drop, "", "shortcut-tab-drop"),
    text("tab_capture", &SH::tab_capture, "", "shortcut-tab-capture"),
    text("tab_stats", &SH::tab_stats, "", "shortcut-tab-stats"),
    text("media_play", &SH::media_play, "", "shortcut-media-play"),
    text("media_next", &SH::media_next, "", "shortcut-media-next"),
    text("media_prev", &SH::media_prev, "", "shortcut-media-prev"),
    text("toggle_freeze", &SH::toggle_freeze, "", "shortcut-toggle-freeze"),
    text("quick_screenshot", &SH::quick_screenshot, "", "shortcut-quick-screenshot"),
    text("quick_record_toggle", &SH::quick_record_toggle, "", "shortcut-quick-record-toggle"),
    text("open_settings", &SH::open_settings, "", "shortcut-open-settings"),
    text("restart_lumox", &SH::restart_lumox, "", "shortcut-restart-lumox"),
    text("quit_lumox", &SH::quit_lumox, "", "shortcut-quit-lumox"),
};

using AL = LumoxAlertSettings;
constexpr std::array lumox_alert_fields{
    flag("enabled", &AL::enabled, true, "alert-enabled"),
    flag("monitor_charger_in", &AL::monitor_charger_in, true, "alert-monitor-charger-in"),
    flag("monitor_charger_out", &AL::monitor_charger_out, true, "alert-monitor-charger-out"),
    flag("monitor_low_battery", &AL::monitor_low_battery, true, "alert-monitor-low-battery"),
    flag("monitor_unlock", &AL::monitor_unlock, true, "alert-monitor-unlock"),
    flag("monitor_bluetooth", &AL::monitor_bluetooth, true, "alert-monitor-bluetooth"),
    flag("monitor_keys", &AL::monitor_keys, true, "alert-monitor-keys"),
    flag("monitor_camera", &AL::monitor_camera, true, "alert-monitor-camera"),
    flag("monitor_caffeine", &AL::monitor_caffeine, true, "alert-monitor-caffeine"),
    u32("duration", &AL::duration, 3000),
    text("animation_style", &AL::animation_style, "expressive"),
};

using IN = IntelligenceSettings;
constexpr std::array intelligence_fields{
    flag("always_on_charging", &IN::always_on_charging, true, "intelligence-always-on-charging"),
    flag("always_on_low_battery", &IN::always_on_low_battery, true, "intelligence-always-on-low-battery"),
    text("always_on_charging_mode", &IN::always_on_charging_mode, "bolt",
         "intelligence-always-on-charging-mode"),
    flag("power_notifs", &IN::power_notifs, true),
    flag("bt_notifs", &IN::bt_notifs, true),
    flag("system_notifs", &IN::system_notifs, true),
    flag("auto_accent", &IN::auto_accent, true),
    flag("privacy_mode", &IN::privacy_mode, true),
    flag("bt_pct", &IN::bt_pct, true),
    flag("kb_notifs", &IN::kb_notifs, true),
    u32("duration", &IN::duration, 3500),
    flag("sentinel_kb", &IN::sentinel_kb, true),
    flag("sentinel_volume", &IN::sentinel_volume, true),
    flag("sentinel_brightness", &IN::sentinel_brightness, true),
    flag("sentinel_power", &IN::sentinel_power, true),
};

using DR = DropSettings;
constexpr std::array drop_fields{
    flag("enabled", &DR::enabled, true, "drop-enabled"),
    flag("auto_expand", &DR::auto_expand, true, "drop-auto-expand"),
    flag("open_after_drop", &DR::open_after_drop, false, "drop-open-after-drop"),
    u32("keep_max", &DR::keep_max, 10, "drop-keep-max"),
    text("default_provider", &DR::default_provider, "localsend", "drop-default-provider"),
};

using WS = WidgetSettings;
constexpr std::array widgets_fields{
    flag("enabled", &WS::enabled, false, "widgets-enabled"),
    flag("click_through", &WS::click_through, false, "widgets-click-through"),
    flag("locked", &WS::locked, true, "widgets-locked"),
    f32("opacity", &WS::opacity, 0.85f),
    list("instances", &WS::instances),
    flag("clock_enabled", &WS::clock_enabled, false, "widgets-clock-enabled"),
    flag("stats_enabled", &WS::stats_enabled, false, "widgets-stats-enabled"),
    f64("clock_count", &WS::clock_count, 1.0, "widgets-clock-count"),
    flag("actions_enabled", &WS::actions_enabled, false, "widgets-actions-enabled"),
    f64("clock_pos_x", &WS::clock_pos_x, 40.0),
    f64("clock_pos_y", &WS::clock_pos_y, 60.0),
    f64("stats_pos_x", &WS::stats_pos_x, 40.0),
    f64("stats_pos_y", &WS::stats_pos_y, 220.0),
    f64("actions_pos_x", &WS::actions_pos_x, 40.0),
    f64("actions_pos_y", &WS::actions_pos_y, 380.0),
    flag("stats_show_cpu", &WS::stats_show_cpu, true),
    flag("stats_show_ram", &WS::stats_show_ram, true),
    flag("stats_show_battery", &WS::stats_show_battery, true),
    flag("stats_show_percentage", &WS::stats_show_percentage, true),
    text("stats_cpu_color", &WS::stats_cpu_color, "#FFFFFF"),
    text("stats_ram_color", &WS::stats_ram_color, "#AF52DE"),
    text("stats_battery_color", &WS::stats_battery_color, "#34C759"),
    f64("stats_border_radius", &WS::stats_border_radius, 24.0),
    list("clock_instances", &WS::clock_instances),
};

using WI = WidgetInstanceSettings;
constexpr std::array widget_instance_fields{
    text("id", &WI::id, ""),
    text("title", &WI::title, "Widget"),
    text("type", &WI::type, "widget"),
    flag("visible", &WI::visible, true),
    i32("x", &WI::x, 44),
    i32("y", &WI::y, 86),
    i32("width", &WI::width, 260),
    i32("height", &WI::height, 160),
    i32("opacity", &WI::opacity, 96),
    flag("locked", &WI::locked, false),
};

using CI = ClockInstanceSettings;
constexpr std::array clock_instance_fields{
    flag("show_cpu", &CI::show_cpu, true, "widgets-stats-show-cpu"),
    flag("show_ram", &CI::show_ram, true, "widgets-stats-show-ram"),
    flag("show_battery", &CI::show_battery, true, "widgets-stats-show-battery"),
    flag("show_percentage", &CI::show_percentage, true, "widgets-stats-show-percentage"),
    text("cpu_color", &CI::cpu_color, "#FFFFFF", "widgets-stats-cpu-color"),
    text("ram_color", &CI::ram_color, "#AF52DE", "widgets-stats-ram-color"),
    text("battery_color", &CI::battery_color, "#34C759", "widgets-stats-battery-color"),
    f64("border_radius", &CI::border_radius, 24.0, "widgets-stats-border-radius"),
    f64("opacity", &CI::opacity, 0.85, "widgets-opacity"),
    text("size", &CI::size, "M", "widgets-size-select"),
    f64("pos_x", &CI::pos_x, 0.0),
    f64("pos_y", &CI::pos_y, 0.0),
};

}  // namespace

#define LUMOX_TABLE(Type, table)                                                             \
    std::span<const Field<Type>> RecordTable<Type>::fields() { return table; }

LUMOX_TABLE(LumoxSettings, root_fields)
LUMOX_TABLE(AppearanceSettings, appearance_fields)
LUMOX_TABLE(HoverSettings, hover_fields)
LUMOX_TABLE(AdvancedSettings, advanced_fields)
LUMOX_TABLE(CaptureSettings, capture_fields)
LUMOX_TABLE(MediaSettings, media_fields)
LUMOX_TABLE(TabsSettings, tabs_fields)
LUMOX_TABLE(ClockSettings, clock_fields)
LUMOX_TABLE(SoundsSettings, sounds_fields)
LUMOX_TABLE(CalSettings, cal_fields)
LUMOX_TABLE(ShortcutsSettings, shortcuts_fields)
LUMOX_TABLE(LumoxAlertSettings, lumox_alert_fields)
LUMOX_TABLE(IntelligenceSettings, intelligence_fields)
LUMOX_TABLE(DropSettings, drop_fields)
LUMOX_TABLE(WidgetSettings, widgets_fields)
LUMOX_TABLE(WidgetInstanceSettings, widget_instance_fields)
LUMOX_TABLE(ClockInstanceSettings, clock_instance_fields)

#undef LUMOX_TABLE

// Default construction is the table's defaults.
AppearanceSettings::AppearanceSettings() { apply_defaults(*this); }
HoverSettings::HoverSettings() { apply_defaults(*this); }
AdvancedSettings::AdvancedSettings() { apply_defaults(*this); }
CaptureSettings::CaptureSettings() { apply_defaults(*this); }
MediaSettings::MediaSettings() { apply_defaults(*this); }
TabsSettings::TabsSettings() { apply_defaults(*this); }
ClockSettings::ClockSettings() { apply_defaults(*this); }
SoundsSettings::SoundsSettings() { apply_defaults(*this); }
CalSettings::CalSettings() { apply_defaults(*this); }
ShortcutsSettings::ShortcutsSettings() { apply_defaults(*this); }
LumoxAlertSettings::LumoxAlertSettings() { apply_defaults(*this); }
IntelligenceSettings::IntelligenceSettings() { apply_defaults(*this); }
DropSettings::DropSettings() { apply_defaults(*this); }
WidgetSettings::WidgetSettings() { apply_defaults(*this); }
WidgetInstanceSettings::WidgetInstanceSettings() { apply_defaults(*this); }
ClockInstanceSettings::ClockInstanceSettings() { apply_defaults(*this); }

}  // namespace lumox::settings
