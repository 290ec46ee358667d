#pragma once
// State object of the settings window's root (ui/settings/SettingsWindow.qml
// binds to it as its required property `state`). It holds every value the
// pages show and edit: a mirror of most settings, the calendar connection and
// update state, and UI-only state (page, search, recording, widget editor).
// The core writes it through set_<name>, reads it through get_<name> and
// installs one handler per callback with on_<name>; the pages read and write
// the properties and raise invoke_<name>.
//
// Models are plain lists (QVariantList of QVariantMap rows) that QML uses
// directly as a Repeater/ListView model.
#include <QColor>
#include <QPointer>
#include <QQuickWindow>
#include <QQmlPropertyMap>
#include <QVariantList>
#include <string_view>

#include "ui/setting_properties.h"
#include "ui/state_object.h"
#include "ui/widget_kinds.h"

// The four properties of one widget card slot.
#define LUMOX_WIDGET_CARD(i)                                                         \
    LUMOX_PROPERTY(int, card_radius_##i, 24)                                         \
    LUMOX_PROPERTY(QColor, card_color_##i, 0xFF, 0xFF, 0xFF)                         \
    LUMOX_PROPERTY(bool, card_show_ampm_##i, true)                                   \
    LUMOX_PROPERTY(QString, card_size_##i, "M")

namespace lumox::ui {

class SettingsWindow : public QObject {
    Q_OBJECT
    // What selected_widget_kind holds while a clock widget is selected.
    Q_PROPERTY(QString clock_widget_kind READ clock_widget_kind CONSTANT)

    // --- navigation and search -------------------------------------------------
    // "appearance", "clock_panel", "tabs", "sounds", "media", "calendar",
    // "shelf", "capture", "shortcuts", "intelligence", "widgets", "system"
    // The window has been opened for the user once: its content is built
    // then (the start-up realisation of the hidden window builds nothing).
    LUMOX_PROPERTY(bool, opened, false)
    LUMOX_PROPERTY(QString, current_page, "appearance")
    LUMOX_PROPERTY(QString, search_text, "")
    LUMOX_PROPERTY(QVariantList, search_results, )   // rows: section, title, description, page
    // What is wrong with settings.json while changes may not last (a file
    // refused at start, a failed write): the line over the page area; empty
    // while all is well (settings/file_status.h).
    LUMOX_PROPERTY(QString, settings_file_status, "")

    // --- update check ----------------------------------------------------------
    LUMOX_PROPERTY(QString, update_status, "")
    LUMOX_PROPERTY(bool, update_available, false)
    LUMOX_PROPERTY(QString, update_url, "")
    LUMOX_PROPERTY(QString, app_version, "v0.1.0")
    // The maker's web site with no path (the About page's links); an
    // installation value, see services/service_address.h.
    LUMOX_PROPERTY(QString, site_address, "https://lumox.app")

    // --- appearance ------------------------------------------------------------
    LUMOX_PROPERTY(QString, appearance_mode, "transparent")
    LUMOX_PROPERTY(double, appearance_opacity, 0.95)   // fraction
    LUMOX_SETTING_FLAG(auto_hide, "auto-hide")
    LUMOX_PROPERTY(QString, idle_pill_mode, "all")
    LUMOX_SETTING_TEXT(idle_custom_name, "idle-custom-name")
    LUMOX_PROPERTY(int, idle_width, 260)
    LUMOX_PROPERTY(int, idle_height, 38)
    LUMOX_PROPERTY(int, border_radius, 20)
    LUMOX_PROPERTY(QString, pill_shape, "floating")
    LUMOX_PROPERTY(QString, preview_date_text, "SUN 7")
    LUMOX_PROPERTY(QString, preview_time_text, "07:47")

    // --- tab visibility --------------------------------------------------------
    LUMOX_SETTING_FLAG(tab_home_enabled, "tab-home")
    LUMOX_SETTING_FLAG(tab_media_enabled, "tab-media")
    LUMOX_SETTING_FLAG(tab_calendar_enabled, "tab-calendar")
    LUMOX_SETTING_FLAG(tab_clock_enabled, "tab-clock")
    LUMOX_SETTING_FLAG(tab_drop_enabled, "tab-drop")
    LUMOX_SETTING_FLAG(tab_stats_enabled, "tab-stats")
    LUMOX_SETTING_FLAG(tab_caffeine_enabled, "tab-caffeine")
    LUMOX_SETTING_FLAG(tab_settings_enabled, "tab-settings")
    LUMOX_SETTING_FLAG(tab_battery_enabled, "tab-battery")

    // --- clock engine ----------------------------------------------------------
    LUMOX_SETTING_FLAG(clock_24h, "clock-24h")
    LUMOX_PROPERTY(bool, clock_show_seconds, true)
    LUMOX_SETTING_FLAG(clock_show_ampm, "clock-show-ampm")
    LUMOX_SETTING_FLAG(clock_blink_colon, "clock-blink-colon")
    LUMOX_SETTING_FLAG(clock_show_weekday, "clock-show-weekday")
    LUMOX_SETTING_FLAG(clock_show_date, "clock-show-date")
    LUMOX_PROPERTY(bool, clock_show_timer, true)
    LUMOX_PROPERTY(bool, clock_show_stopwatch, true)

    // --- media player ----------------------------------------------------------
    LUMOX_SETTING_FLAG(media_show_waveform, "media-show-waveform")
    LUMOX_PROPERTY(bool, media_pill_waveform, false)
    LUMOX_SETTING_FLAG(media_show_source, "media-show-source")
    LUMOX_SETTING_FLAG(media_adaptive_accent, "media-adaptive-accent")

    // --- live calendar ---------------------------------------------------------
    LUMOX_PROPERTY(bool, calendar_connected, false)
    LUMOX_PROPERTY(bool, calendar_connecting, false)
    LUMOX_PROPERTY(QString, calendar_account, "")
    LUMOX_PROPERTY(QString, calendar_status, "")
    LUMOX_PROPERTY(int, calendar_active_count, 0)
    LUMOX_PROPERTY(QVariantList, calendar_list, )   // rows: id, name, color, primary, selected
    LUMOX_SETTING_TEXT(media_calendar_url, "media-calendar-url")
    // The status text of the calendar source's last refresh ("Ready",
    // "ICS refresh failed: ...") and whether that refresh failed.
    LUMOX_PROPERTY(QString, calendar_source_status, "")
    LUMOX_PROPERTY(bool, calendar_source_failed, false)

    // --- shelf and share -------------------------------------------------------
    LUMOX_SETTING_FLAG(drop_enabled, "drop-enabled")
    LUMOX_SETTING_FLAG(drop_auto_expand, "drop-auto-expand")
    LUMOX_PROPERTY(bool, drop_open_after_drop, true)
    LUMOX_SETTING_INT(drop_keep_max, "drop-keep-max")
    LUMOX_SETTING_TEXT(drop_default_provider, "drop-default-provider")

    // --- capture studio --------------------------------------------------------
    LUMOX_SETTING_FLAG(capture_enabled, "capture-enabled")
    LUMOX_SETTING_FLAG(include_cursor, "include-cursor")
    LUMOX_SETTING_FLAG(show_recording_indicator, "show-recording-indicator")
    LUMOX_SETTING_FLAG(mic_enabled, "mic-enabled")
    LUMOX_SETTING_FLAG(system_audio_enabled, "system-audio-enabled")

    // --- keyboard shortcuts ----------------------------------------------------
    LUMOX_PROPERTY(QString, recording_shortcut, "")
    LUMOX_PROPERTY(QString, shortcut_toggle_lumox, "")
    // The toggle's combination while another program holds it, else empty.
    LUMOX_PROPERTY(QString, toggle_shortcut_not_held, "")
    LUMOX_SETTING_TEXT(shortcut_toggle_freeze, "shortcut-toggle-freeze")
    LUMOX_SETTING_TEXT(shortcut_tab_home, "shortcut-tab-home")
    LUMOX_SETTING_TEXT(shortcut_tab_media, "shortcut-tab-media")
    LUMOX_SETTING_TEXT(shortcut_tab_clock, "shortcut-tab-clock")
    LUMOX_SETTING_TEXT(shortcut_tab_drop, "shortcut-tab-drop")
    LUMOX_SETTING_TEXT(shortcut_tab_stats, "shortcut-tab-stats")
    LUMOX_SETTING_TEXT(shortcut_media_play, "shortcut-media-play")
    LUMOX_SETTING_TEXT(shortcut_media_next, "shortcut-media-next")
    LUMOX_SETTING_TEXT(shortcut_media_prev, "shortcut-media-prev")
    LUMOX_SETTING_TEXT(shortcut_open_settings, "shortcut-open-settings")
    LUMOX_SETTING_TEXT(shortcut_restart_lumox, "shortcut-restart-lumox")
    LUMOX_SETTING_TEXT(shortcut_quit_lumox, "shortcut-quit-lumox")
    LUMOX_SETTING_TEXT(shortcut_tab_calendar, "shortcut-tab-calendar")
    LUMOX_SETTING_TEXT(shortcut_tab_capture, "shortcut-tab-capture")
    LUMOX_SETTING_TEXT(shortcut_quick_screenshot, "shortcut-quick-screenshot")
    LUMOX_SETTING_TEXT(shortcut_quick_record_toggle, "shortcut-quick-record-toggle")

    // --- sounds ----------------------------------------------------------------
    LUMOX_SETTING_FLAG(sounds_enabled, "sounds-enabled")
    LUMOX_SETTING_FLAG(sound_timer_complete_enabled, "sound-timer-complete")
    LUMOX_SETTING_FLAG(sound_stopwatch_enabled, "sound-stopwatch")
    LUMOX_SETTING_FLAG(sound_battery_low_enabled, "sound-battery-low")
    LUMOX_SETTING_FLAG(sound_charger_connected_enabled, "sound-charger-connected")
    LUMOX_SETTING_FLAG(sound_charger_disconnected_enabled, "sound-charger-disconnected")
    LUMOX_SETTING_FLAG(sound_capslock_on_enabled, "sound-capslock-on")
    LUMOX_SETTING_FLAG(sound_capslock_off_enabled, "sound-capslock-off")
    LUMOX_SETTING_FLAG(sound_unlock_enabled, "sound-unlock")
    LUMOX_PROPERTY(QString, custom_sound_timer_complete, "")
    LUMOX_PROPERTY(QString, custom_sound_stopwatch, "")
    LUMOX_PROPERTY(QString, custom_sound_battery_low, "")
    LUMOX_PROPERTY(QString, custom_sound_charger_connected, "")
    LUMOX_PROPERTY(QString, custom_sound_charger_disconnected, "")
    LUMOX_PROPERTY(QString, custom_sound_capslock_on, "")
    LUMOX_PROPERTY(QString, custom_sound_capslock_off, "")
    LUMOX_PROPERTY(QString, custom_sound_unlock, "")
    // Why the last upload of one sound changed nothing (a file that is not a
    // readable MP3 or WAV file, no file dialog): shown on that sound's row
    // until its next upload or reset. Empty: nothing to say.
    LUMOX_PROPERTY(QString, sound_notice, "")
    LUMOX_PROPERTY(QString, sound_notice_id, "")

    // --- intelligence and alerts -----------------------------------------------
    LUMOX_SETTING_FLAG(alert_enabled, "alert-enabled")
    LUMOX_SETTING_FLAG(alert_monitor_charger_in, "alert-monitor-charger-in")
    LUMOX_SETTING_FLAG(alert_monitor_charger_out, "alert-monitor-charger-out")
    LUMOX_SETTING_FLAG(alert_monitor_low_battery, "alert-monitor-low-battery")
    LUMOX_SETTING_FLAG(alert_monitor_unlock, "alert-monitor-unlock")
    LUMOX_SETTING_FLAG(alert_monitor_bluetooth, "alert-monitor-bluetooth")
    LUMOX_SETTING_FLAG(alert_monitor_keys, "alert-monitor-keys")
    LUMOX_SETTING_FLAG(alert_monitor_camera, "alert-monitor-camera")
    LUMOX_SETTING_FLAG(alert_monitor_caffeine, "alert-monitor-caffeine")
    LUMOX_PROPERTY(bool, always_on_charging, false)
    LUMOX_SETTING_FLAG(always_on_low_battery, "intelligence-always-on-low-battery")
    LUMOX_SETTING_TEXT(always_on_charging_mode, "intelligence-always-on-charging-mode")   // "bolt", "pct", "battery"

    // --- widget studio ---------------------------------------------------------
    LUMOX_SETTING_FLAG(widgets_enabled, "widgets-enabled")
    LUMOX_SETTING_FLAG(widgets_click_through, "widgets-click-through")
    LUMOX_SETTING_FLAG(widgets_locked, "widgets-locked")
    LUMOX_PROPERTY(double, widgets_opacity, 0.85)   // fraction
    // The page's "clock widgets on" flag starts as stats_enabled, and
    // widgets_stats_enabled as clock_enabled (the historical names of the
    // two fields are crossed).
    LUMOX_SETTING_FLAG(widgets_clock_enabled, "widgets-stats-enabled")
    LUMOX_PROPERTY(int, widgets_clock_count, 0)
    LUMOX_PROPERTY(int, selected_widget_index, 0)
    LUMOX_PROPERTY(QString, selected_widget_kind, "stats")   // clock_widget_kind: a clock widget
    LUMOX_PROPERTY(QString, widget_editor_tab, "general")   // "general" or "appearance"
    LUMOX_PROPERTY(QString, widget_size, "M")               // "S", "M", "L", "XL"
    LUMOX_PROPERTY(bool, widget_24h, true)
    LUMOX_PROPERTY(bool, widget_show_seconds, true)
    LUMOX_PROPERTY(bool, widget_show_ampm, true)
    LUMOX_PROPERTY(bool, widget_show_percentage, true)
    LUMOX_PROPERTY(QColor, widget_accent_color, 0xFF, 0x2D, 0x55)
    LUMOX_PROPERTY(QColor, widget_ram_color, 0xAF, 0x52, 0xDE)
    LUMOX_PROPERTY(QColor, widget_battery_color, 0x34, 0xC7, 0x59)
    LUMOX_PROPERTY(int, widget_corner_radius, 24)
    LUMOX_WIDGET_CARD(0)
    LUMOX_WIDGET_CARD(1)
    LUMOX_WIDGET_CARD(2)
    LUMOX_WIDGET_CARD(3)
    LUMOX_WIDGET_CARD(4)

    // --- held for the core, shown by no element --------------------------------
    LUMOX_SETTING_TEXT(accent_color, "accent-color")
    LUMOX_SETTING_TEXT(notch_color, "notch-color")
    LUMOX_SETTING_FLAG(hover_enabled, "hover-enabled")
    LUMOX_SETTING_FLAG(clock_show_utc, "clock-show-utc")
    LUMOX_PROPERTY(bool, media_auto_expand, false)
    LUMOX_SETTING_FLAG(tab_capture_enabled, "tab-capture")
    LUMOX_SETTING_FLAG(tab_notifications_enabled, "tab-notifications")
    LUMOX_SETTING_INT(cal_width, "cal-width")
    LUMOX_SETTING_INT(cal_height, "cal-height")
    LUMOX_SETTING_FLAG(advanced_reserve_top_area, "advanced-reserve-top-area")
    LUMOX_SETTING_INT(advanced_reserve_top_height, "advanced-reserve-top-height")
    LUMOX_SETTING_FLAG(advanced_full_width_bar, "advanced-full-width-bar")
    LUMOX_SETTING_FLAG(advanced_top_bar_widgets, "advanced-top-bar-widgets")
    LUMOX_SETTING_FLAG(reserve_top_area, "reserve-top-area")
    LUMOX_SETTING_FLAG(full_width_bar, "full-width-bar")
    LUMOX_SETTING_FLAG(top_bar_widgets, "top-bar-widgets")
    LUMOX_SETTING_FLAG(widgets_actions_enabled, "widgets-actions-enabled")
    LUMOX_SETTING_FLAG(widgets_stats_enabled, "widgets-clock-enabled")

    // --- callbacks (the core installs one handler each) -----------------------
    LUMOX_CALLBACK2(bool_setting_changed, QString, bool)       // key, value
    LUMOX_CALLBACK2(int_setting_changed, QString, int)         // key, value
    LUMOX_CALLBACK2(string_setting_changed, QString, QString)  // key, value
    LUMOX_CALLBACK0(check_for_updates)
    LUMOX_CALLBACK1(search_settings, QString)                  // query
    LUMOX_CALLBACK1(record_shortcut, QString)                  // shortcut id
    LUMOX_CALLBACK1(clear_shortcut, QString)                   // shortcut id
    LUMOX_CALLBACK1(preview_sound, QString)                    // sound id
    LUMOX_CALLBACK1(reset_sound, QString)                      // sound id
    LUMOX_CALLBACK1(upload_sound, QString)                     // sound id
    LUMOX_CALLBACK0(connect_calendar)
    LUMOX_CALLBACK0(disconnect_calendar)
    LUMOX_CALLBACK1(toggle_google_calendar, QString)           // calendar id
    LUMOX_CALLBACK1(open_url, QString)                         // address
    LUMOX_CALLBACK1(select_clock_widget, int)                  // slot 0..4
    LUMOX_CALLBACK1(remove_clock_at, int)                      // slot 0..4
    // Raised by no element (the window frame closes, minimises and moves).
    LUMOX_CALLBACK0(close_window)
    LUMOX_CALLBACK0(minimize_window)
    LUMOX_CALLBACK0(maximize_window)
    LUMOX_CALLBACK0(start_window_drag)

    // The switches of the field tables that no property of their own shows
    // (a newer setting): keyed by the property name that follows from the
    // settings key ("capture-show-countdown" -> capture_show_countdown),
    // starting at the field's default. A page binds a switch to
    // switches.<name> and raises bool_setting_changed with its key.
    Q_PROPERTY(QQmlPropertyMap* switches READ switches CONSTANT)

public:
    explicit SettingsWindow(QObject* parent = nullptr);

    QQmlPropertyMap* switches() const { return m_switches; }
    // The property that shows the switch key `key`: the key's own name
    // ("auto-hide" -> auto_hide), the same with "_enabled" ("tab-home" ->
    // tab_home_enabled), or a named exception; empty when no property shows
    // it (the key is then one of switches).
    QByteArray switch_property(std::string_view key) const;
    // Shows a switch's value where the window keeps it: its property, or its
    // entry of switches.
    void show_switch(std::string_view key, bool value);

    // --- Widget Studio actions (the page calls them) -------------------------
    // One click on the add card: shows exactly one more desktop clock widget,
    // up to five. While the clock widgets are off none shows, whatever count
    // is stored (a fresh settings file holds 1, Clear All keeps the count):
    // the count becomes 1, and it is stored before the widgets are switched
    // on, since switching on first would open the stored count's widgets and
    // then one more. While they are on, the count grows by one after the
    // (unchanging) switch; at five shown widgets no sixth is added. Answers
    // what to announce ("Clock widget 2 added"), empty when none was added.
    Q_INVOKABLE QString add_clock_widget();
    // The clock widgets on (the widgets switch and the clock kind), as the
    // add card and the editor's instance switch turn them on.
    Q_INVOKABLE void switch_clock_widgets_on();
    // Clear All, and the editor's instance switch turned off: the clock
    // widgets off (the count is kept).
    Q_INVOKABLE void clear_all_widgets();
    // Reset to Default: the selected clock widget back to a new widget's look,
    // but as a 12-hour clock without seconds.
    Q_INVOKABLE void reset_widget_defaults();
    // Apply Changes: the widgets switch sent again as it stands.
    Q_INVOKABLE void apply_widget_changes();

    static QString clock_widget_kind() { return QString::fromLatin1(kClockWidgetKind); }

    // The window system asks to close the window. The handler answers true
    // to keep the window (the core hides it itself); without a handler the
    // toolkit's default applies.
    void on_close_requested(std::function<bool()> handler) { m_on_close_requested = std::move(handler); }
    Q_INVOKABLE bool invoke_close_requested() { return m_on_close_requested ? m_on_close_requested() : false; }

    // The native window (null until the QML root is created; the root
    // attaches itself).
    QQuickWindow* window() const { return m_window; }
    Q_INVOKABLE void attach_window(QObject* window) { m_window = qobject_cast<QQuickWindow*>(window); }

private:
    void store_clock_count(int count);

    std::function<bool()> m_on_close_requested;
    QPointer<QQuickWindow> m_window;
    QQmlPropertyMap* m_switches;
};

}  // namespace lumox::ui
