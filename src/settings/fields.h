/*
 * Each macro is a list of rows with no fixed meaning: the F passed in decides what a row becomes,
 * and R is handed on to it unchanged, so one list can yield both struct members and table entries.
 * The rows carry no separators, so F has to supply its own. The kinds share their names with the
 * builders in field_table.h, which limit the window keys: flag, u32 and f32 take up to two, i32,
 * f64 and text one, list and record none. LUMOX_ROOT_FIELDS ties the sections together as nested
 * records.
 */
#pragma once
// Every setting, declared once: a row per field of each settings record, in
// declaration order (the order of the file's array form too). A value is
//     F(R, kind, name, default, the settings window's keys (none to two))
// with kind flag, u32, i32, f32, f64 or text; a list or a nested record is
//     F(R, list, name, element type)   F(R, record, name, type)
// The JSON key is the member's name. The records (settings.h) declare their
// members from these rows and the field tables (sections.cpp) are the rows
// themselves, so a new setting is its row here and its control in the
// settings window. Comments inside a row are /* */: a line comment would
// swallow the line that follows it.

#define LUMOX_APPEARANCE_FIELDS(F, R) \
    F(R, f32, idle_width, 184.0f, "idle-width") \
    F(R, f32, idle_height, 36.0f, "idle-height") \
    F(R, f32, border_radius, 9.0f, "border-radius") \
    F(R, f32, pill_offset, 0.0f) \
    F(R, f32, pill_y_offset, 0.0f) \
    F(R, flag, auto_hide, false, "auto-hide") \
    F(R, f32, notch_opacity, 100.0f, "appearance-opacity", "notch-opacity") /* percent */ \
    F(R, f32, inactive_opacity, 100.0f, "inactive-opacity") \
    F(R, text, shape, "curved", "shape") \
    F(R, text, idle_pill_mode, "none", "idle-pill-mode") \
    F(R, text, idle_custom_name, "", "idle-custom-name") \
    F(R, text, notch_color, "#000000", "notch-color") \
    F(R, text, accent_color, "#0066FF", "accent-color") \
    F(R, text, appearance_mode, "solid", "appearance-mode")

// The member name only has to be unique within its record, but a window key carries no section
// beside it. That is why enabled, which several records have, is "hover-enabled" here and
// "capture-enabled" or "drop-enabled" elsewhere.
#define LUMOX_HOVER_FIELDS(F, R) \
    F(R, flag, enabled, true, "hover-enabled") \
    F(R, u32, open_delay, 120, "open-delay") /* ms */ \
    F(R, u32, close_delay, 500, "close-delay") /* ms */

// Each row answers to two window keys, a plain one and one with the "advanced-" prefix, and both
// lead to the same member and JSON key. A control that sends the second key would lose its field
// if that key were dropped. The height is stored apart from its flag, so 67 stays in place while
// reserve_top_area is false.
#define LUMOX_ADVANCED_FIELDS(F, R) \
    F(R, flag, reserve_top_area, false, "reserve-top-area", "advanced-reserve-top-area") \
    F(R, u32, reserve_top_height, 67, "reserve-top-height", "advanced-reserve-top-height") \
    F(R, flag, full_width_bar, false, "full-width-bar", "advanced-full-width-bar") \
    F(R, flag, top_bar_widgets, true, "top-bar-widgets", "advanced-top-bar-widgets")

// The two modes are plain text: a row fixes the type and the default but holds no list of
// permitted words, so code that reads a mode has to cope with an unknown one. The keys from
// "include-cursor" on have no "capture-" prefix, so another section cannot reuse those words for
// its own keys.
#define LUMOX_CAPTURE_FIELDS(F, R) \
    F(R, flag, enabled, true, "capture-enabled") \
    F(R, text, default_screenshot_mode, "fullscreen") \
    F(R, text, default_recording_mode, "fullscreen") \
    F(R, text, save_screenshots_to, "") \
    F(R, text, save_recordings_to, "") \
    F(R, flag, include_cursor, false, "include-cursor") \
    F(R, flag, show_recording_indicator, true, "show-recording-indicator") \
    F(R, flag, mic_enabled, false, "mic-enabled") \
    F(R, flag, system_audio_enabled, false, "system-audio-enabled")

// In the list row the fourth argument is the element type, not a default, and the list starts
// empty. Position matters when a row is added: in the array form calendar_url is element 0,
// google_calendar_ids 1 and show_dashboard 2, so a new row placed before show_dashboard would take
// over element 2 of an array already stored and shift the rest.
#define LUMOX_MEDIA_FIELDS(F, R) \
    F(R, text, calendar_url, "", "media-calendar-url") \
    F(R, list, google_calendar_ids, std::string) \
    F(R, flag, show_dashboard, true) \
    F(R, flag, show_upcoming, true) \
    F(R, flag, show_notifications, true) \
    F(R, flag, show_calendar_strip, true) \
    F(R, flag, show_lyrics, true) \
    F(R, flag, show_backdrop, true) \
    F(R, flag, cover_art_animate, true) \
    F(R, flag, cover_art_hover, true) \
    F(R, flag, adaptive_accent, true, "media-adaptive-accent") \
    F(R, f64, eq_complexity, 30.0) \
    F(R, flag, show_waveform, true, "media-show-waveform") \
    F(R, flag, pill_waveform, true, "media-pill-waveform") \
    F(R, flag, auto_expand, true, "media-auto-expand") \
    F(R, flag, show_source, true, "media-show-source")

// All eleven rows are flags, so swapping two of them raises no type error. An array starting true,
// false means home on and media off; with the first two rows exchanged, the same array would mean
// the opposite.
#define LUMOX_TABS_FIELDS(F, R) \
    F(R, flag, home, true, "tab-home") \
    F(R, flag, media, true, "tab-media") \
    F(R, flag, calendar, true, "tab-calendar") \
    F(R, flag, clock, true, "tab-clock") \
    F(R, flag, drop, true, "tab-drop") \
    F(R, flag, capture, true, "tab-capture") \
    F(R, flag, notifications, true, "tab-notifications") \
    F(R, flag, stats, true, "tab-stats") \
    F(R, flag, caffeine, true, "tab-caffeine") \
    F(R, flag, settings, true, "tab-settings") \
    F(R, flag, battery, true, "tab-battery")

// These rows are separate from the clock flag in the tabs section and from the desktop clocks in
// LUMOX_CLOCK_INSTANCE_FIELDS. A member name cannot begin with a digit, so the JSON key is
// mode_24h while the window says "clock-24h". mode_24h and show_ampm are independent, and the rows
// allow all four combinations of them.
#define LUMOX_CLOCK_FIELDS(F, R) \
    F(R, flag, mode_24h, false, "clock-24h") \
    F(R, flag, show_seconds, false, "clock-show-seconds") \
    F(R, flag, show_ampm, true, "clock-show-ampm") \
    F(R, flag, blink_colon, true, "clock-blink-colon") \
    F(R, flag, show_weekday, true, "clock-show-weekday") \
    F(R, flag, show_date, true, "clock-show-date") \
    F(R, flag, show_utc, false, "clock-show-utc") \
    F(R, flag, show_timer, false, "clock-show-timer") \
    F(R, flag, show_stopwatch, false, "clock-show-stopwatch")

// After enabled come eight event flags and then eight paths in the same order, paired by name:
// battery_low goes with custom_battery_low_path. A new event needs a row in both groups. In the
// array form the flags are elements 1 to 8 and the paths 9 to 16, so a ninth flag after unlock
// would push custom_timer_complete_path from 9 to 10.
#define LUMOX_SOUNDS_FIELDS(F, R) \
    F(R, flag, enabled, true, "sounds-enabled") \
    F(R, flag, timer_complete, true, "sound-timer-complete") \
    F(R, flag, stopwatch, true, "sound-stopwatch") \
    F(R, flag, battery_low, true, "sound-battery-low") \
    F(R, flag, charger_connected, true, "sound-charger-connected") \
    F(R, flag, charger_disconnected, true, "sound-charger-disconnected") \
    F(R, flag, capslock_on, true, "sound-capslock-on") \
    F(R, flag, capslock_off, true, "sound-capslock-off") \
    F(R, flag, unlock, true, "sound-unlock") \
    F(R, text, custom_timer_complete_path, "") \
    F(R, text, custom_stopwatch_path, "") \
    F(R, text, custom_battery_low_path, "") \
    F(R, text, custom_charger_connected_path, "") \
    F(R, text, custom_charger_disconnected_path, "") \
    F(R, text, custom_capslock_on_path, "") \
    F(R, text, custom_capslock_off_path, "") \
    F(R, text, custom_unlock_path, "")

// The default of 900 by 480 is held apart from the 184 by 36 of idle_width and idle_height in the
// appearance section. A row has no place for a range, so zero or a negative width fits the type
// and limits have to be applied elsewhere.
#define LUMOX_CAL_FIELDS(F, R) \
    F(R, f32, width, 900.0f, "cal-width") \
    F(R, f32, height, 480.0f, "cal-height")

// Each window key is "shortcut-" followed by the member name with hyphens for underscores, as in
// quick_record_toggle and "shortcut-quick-record-toggle". A combination is stored as one text with
// its parts joined by "+". The rows do not stop two actions from holding the same combination.
// Seven of the eleven tabs have a row here.
#define LUMOX_SHORTCUTS_FIELDS(F, R) \
    F(R, text, toggle_lumox, "Alt+Space", "shortcut-toggle-lumox") \
    F(R, text, tab_home, "", "shortcut-tab-home") \
    F(R, text, tab_media, "", "shortcut-tab-media") \
    F(R, text, tab_calendar, "", "shortcut-tab-calendar") \
    F(R, text, tab_clock, "", "shortcut-tab-clock") \
    F(R, text, tab_drop, "", "shortcut-tab-drop") \
    F(R, text, tab_capture, "", "shortcut-tab-capture") \
    F(R, text, tab_stats, "", "shortcut-tab-stats") \
    F(R, text, media_play, "", "shortcut-media-play") \
    F(R, text, media_next, "", "shortcut-media-next") \
    F(R, text, media_prev, "", "shortcut-media-prev") \
    F(R, text, toggle_freeze, "", "shortcut-toggle-freeze") \
    F(R, text, quick_screenshot, "", "shortcut-quick-screenshot") \
    F(R, text, quick_record_toggle, "", "shortcut-quick-record-toggle") \
    F(R, text, open_settings, "", "shortcut-open-settings") \
    F(R, text, restart_lumox, "", "shortcut-restart-lumox") \
    F(R, text, quit_lumox, "", "shortcut-quit-lumox")

// The section is called lumox_alert in the file, unlike the macro. Its flags are stored
// independently of the sounds section: monitor_unlock here and unlock there are two settings, and
// changing one leaves the other as it was. duration and animation_style have no window key.
#define LUMOX_ALERT_FIELDS(F, R) \
    F(R, flag, enabled, true, "alert-enabled") \
    F(R, flag, monitor_charger_in, true, "alert-monitor-charger-in") \
    F(R, flag, monitor_charger_out, true, "alert-monitor-charger-out") \
    F(R, flag, monitor_low_battery, true, "alert-monitor-low-battery") \
    F(R, flag, monitor_unlock, true, "alert-monitor-unlock") \
    F(R, flag, monitor_bluetooth, true, "alert-monitor-bluetooth") \
    F(R, flag, monitor_keys, true, "alert-monitor-keys") \
    F(R, flag, monitor_camera, true, "alert-monitor-camera") \
    F(R, flag, monitor_caffeine, true, "alert-monitor-caffeine") \
    F(R, u32, duration, 3000) /* ms */ \
    F(R, text, animation_style, "expressive")

// Only the first three rows have window keys; the other twelve still have defaults and a place in
// the file. always_on_charging_mode is stored beside its flag, so turning always_on_charging off
// does not reset "bolt". duration is a different setting from the one in lumox_alert, with 3500 as
// its default instead of 3000.
#define LUMOX_INTELLIGENCE_FIELDS(F, R) \
    F(R, flag, always_on_charging, true, "intelligence-always-on-charging") \
    F(R, flag, always_on_low_battery, true, "intelligence-always-on-low-battery") \
    F(R, text, always_on_charging_mode, "bolt", "intelligence-always-on-charging-mode") \
    F(R, flag, power_notifs, true) \
    F(R, flag, bt_notifs, true) \
    F(R, flag, system_notifs, true) \
    F(R, flag, auto_accent, true) \
    F(R, flag, privacy_mode, true) \
    F(R, flag, bt_pct, true) \
    F(R, flag, kb_notifs, true) \
    F(R, u32, duration, 3500) \
    F(R, flag, sentinel_kb, true) \
    F(R, flag, sentinel_volume, true) \
    F(R, flag, sentinel_brightness, true) \
    F(R, flag, sentinel_power, true)

// keep_max is unsigned, so it cannot hold a negative number, but zero fits and the row sets no
// limits. enabled is also distinct from the drop flag in the tabs section, which has the window
// key "tab-drop".
#define LUMOX_DROP_FIELDS(F, R) \
    F(R, flag, enabled, true, "drop-enabled") \
    F(R, flag, auto_expand, true, "drop-auto-expand") \
    F(R, flag, open_after_drop, false, "drop-open-after-drop") \
    F(R, u32, keep_max, 10, "drop-keep-max") \
    F(R, text, default_provider, "localsend", "drop-default-provider")

// One generic desktop widget (an element of widgets.instances).
#define LUMOX_WIDGET_INSTANCE_FIELDS(F, R) \
    F(R, text, id, "") \
    F(R, text, title, "Widget") \
    F(R, text, type, "widget") \
    F(R, flag, visible, true) \
    F(R, i32, x, 44) \
    F(R, i32, y, 86) \
    F(R, i32, width, 260) \
    F(R, i32, height, 160) \
    F(R, i32, opacity, 96) /* percent */ \
    F(R, flag, locked, false)

// One clock desktop widget (an element of widgets.clock_instances). The
// names are historical: show_cpu is the 24-hour flag, show_ram the seconds
// flag, show_battery the AM/PM flag, cpu_color the accent colour.
#define LUMOX_CLOCK_INSTANCE_FIELDS(F, R) \
    F(R, flag, show_cpu, true, "widgets-stats-show-cpu") \
    F(R, flag, show_ram, true, "widgets-stats-show-ram") \
    F(R, flag, show_battery, true, "widgets-stats-show-battery") \
    F(R, flag, show_percentage, true, "widgets-stats-show-percentage") \
    F(R, text, cpu_color, "#FFFFFF", "widgets-stats-cpu-color") \
    F(R, text, ram_color, "#AF52DE", "widgets-stats-ram-color") \
    F(R, text, battery_color, "#34C759", "widgets-stats-battery-color") \
    F(R, f64, border_radius, 24.0, "widgets-stats-border-radius") \
    F(R, f64, opacity, 0.85, "widgets-opacity") /* fraction 0..1 */ \
    F(R, text, size, "M", "widgets-size-select") \
    F(R, f64, pos_x, 0.0) \
    F(R, f64, pos_y, 0.0)

// The stats_ rows and opacity are the template for new clock instances, and their defaults match
// those of LUMOX_CLOCK_INSTANCE_FIELDS, so the two lists should change together. Opacity is a
// fraction here, 0.85, but a percentage in a generic widget, 96, so a value cannot be copied
// between them unscaled. clock_count is separate from the length of clock_instances: editing slot
// 3 pads the list to four elements and leaves the count alone. The default positions share x = 40
// and step down by 160: 60, 220, 380.
#define LUMOX_WIDGET_FIELDS(F, R) \
    F(R, flag, enabled, false, "widgets-enabled") \
    F(R, flag, click_through, false, "widgets-click-through") \
    F(R, flag, locked, true, "widgets-locked") \
    F(R, f32, opacity, 0.85f) /* fraction 0..1 */ \
    F(R, list, instances, WidgetInstanceSettings) \
    F(R, flag, clock_enabled, false, "widgets-clock-enabled") \
    F(R, flag, stats_enabled, false, "widgets-stats-enabled") \
    F(R, f64, clock_count, 1.0, "widgets-clock-count") \
    F(R, flag, actions_enabled, false, "widgets-actions-enabled") \
    F(R, f64, clock_pos_x, 40.0) \
    F(R, f64, clock_pos_y, 60.0) \
    F(R, f64, stats_pos_x, 40.0) \
    F(R, f64, stats_pos_y, 220.0) \
    F(R, f64, actions_pos_x, 40.0) \
    F(R, f64, actions_pos_y, 380.0) \
    F(R, flag, stats_show_cpu, true) \
    F(R, flag, stats_show_ram, true) \
    F(R, flag, stats_show_battery, true) \
    F(R, flag, stats_show_percentage, true) \
    F(R, text, stats_cpu_color, "#FFFFFF") \
    F(R, text, stats_ram_color, "#AF52DE") \
    F(R, text, stats_battery_color, "#34C759") \
    F(R, f64, stats_border_radius, 24.0) \
    F(R, list, clock_instances, ClockInstanceSettings)

// The whole file: one record per section.
#define LUMOX_ROOT_FIELDS(F, R) \
    F(R, record, appearance, AppearanceSettings) \
    F(R, record, hover, HoverSettings) \
    F(R, record, advanced, AdvancedSettings) \
    F(R, record, capture, CaptureSettings) \
    F(R, record, media, MediaSettings) \
    F(R, record, tabs, TabsSettings) \
    F(R, record, clock, ClockSettings) \
    F(R, record, sounds, SoundsSettings) \
    F(R, record, cal, CalSettings) \
    F(R, record, shortcuts, ShortcutsSettings) \
    F(R, record, lumox_alert, LumoxAlertSettings) \
    F(R, record, intelligence, IntelligenceSettings) \
    F(R, record, drop, DropSettings) \
    F(R, record, widgets, WidgetSettings)
