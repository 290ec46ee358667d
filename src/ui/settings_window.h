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
#include <QVariantList>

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
    LUMOX_PROPERTY(bool, auto_hide, false)
    LUMOX_PROPERTY(QString, idle_pill_mode, "all")
    LUMOX_PROPERTY(QString, idle_custom_name, "")
    LUMOX_PROPERTY(int, idle_width, 260)
    LUMOX_PROPERTY(int, idle_height, 38)
    LUMOX_PROPERTY(int, border_radius, 20)
    LUMOX_PROPERTY(QString, pill_shape, "floating")
    LUMOX_PROPERTY(QString, preview_date_text, "SUN 7")
    LUMOX_PROPERTY(QString, preview_time_text, "07:47")

    // --- tab visibility --------------------------------------------------------
    LUMOX_PROPERTY(bool, tab_home_enabled, true)
    LUMOX_PROPERTY(bool, tab_media_enabled, true)
    LUMOX_PROPERTY(bool, tab_calendar_enabled, true)
    LUMOX_PROPERTY(bool, tab_clock_enabled, true)
    LUMOX_PROPERTY(bool, tab_drop_enabled, true)
    LUMOX_PROPERTY(bool, tab_stats_enabled, true)
    LUMOX_PROPERTY(bool, tab_caffeine_enabled, true)
    LUMOX_PROPERTY(bool, tab_settings_enabled, true)
    LUMOX_PROPERTY(bool, tab_battery_enabled, true)

    // --- clock engine ----------------------------------------------------------
    LUMOX_PROPERTY(bool, clock_24h, false)
    LUMOX_PROPERTY(bool, clock_show_seconds, true)
    LUMOX_PROPERTY(bool, clock_show_ampm, true)
    LUMOX_PROPERTY(bool, clock_blink_colon, true)
    LUMOX_PROPERTY(bool, clock_show_weekday, true)
    LUMOX_PROPERTY(bool, clock_show_date, true)
    LUMOX_PROPERTY(bool, clock_show_timer, true)
    LUMOX_PROPERTY(bool, clock_show_stopwatch, true)

    // --- media player ----------------------------------------------------------
    LUMOX_PROPERTY(bool, media_show_waveform, true)
    LUMOX_PROPERTY(bool, media_pill_waveform, false)
    LUMOX_PROPERTY(bool, media_show_source, true)
    LUMOX_PROPERTY(bool, media_adaptive_accent, true)

    // --- live calendar ---------------------------------------------------------
    LUMOX_PROPERTY(bool, calendar_connected, false)
    LUMOX_PROPERTY(bool, calendar_connecting, false)
    LUMOX_PROPERTY(QString, calendar_account, "")
    LUMOX_PROPERTY(QString, calendar_status, "")
    LUMOX_PROPERTY(int, calendar_active_count, 0)
    LUMOX_PROPERTY(QVariantList, calendar_list, )   // rows: id, name, color, primary, selected
    LUMOX_PROPERTY(QString, media_calendar_url, "")
    // The status text of the calendar source's last refresh ("Ready",
    // "ICS refresh failed: ...") and whether that refresh failed.
    LUMOX_PROPERTY(QString, calendar_source_status, "")
    LUMOX_PROPERTY(bool, calendar_source_failed, false)

    // --- shelf and share -------------------------------------------------------
    LUMOX_PROPERTY(bool, drop_enabled, true)
    LUMOX_PROPERTY(bool, drop_auto_expand, true)
    LUMOX_PROPERTY(bool, drop_open_after_drop, true)
    LUMOX_PROPERTY(int, drop_keep_max, 10)
    LUMOX_PROPERTY(QString, drop_default_provider, "localsend")

    // --- capture studio --------------------------------------------------------
    LUMOX_PROPERTY(bool, capture_enabled, true)
    LUMOX_PROPERTY(bool, include_cursor, false)
    LUMOX_PROPERTY(bool, show_recording_indicator, true)
    LUMOX_PROPERTY(bool, mic_enabled, false)
    LUMOX_PROPERTY(bool, system_audio_enabled, false)

    // --- keyboard shortcuts ----------------------------------------------------
    LUMOX_PROPERTY(QString, recording_shortcut, "")
    LUMOX_PROPERTY(QString, shortcut_toggle_lumox, "")
    // The toggle's combination while another program holds it, else empty.
    LUMOX_PROPERTY(QString, toggle_shortcut_not_held, "")
    LUMOX_PROPERTY(QString, shortcut_toggle_freeze, "")
    LUMOX_PROPERTY(QString, shortcut_tab_home, "")
    LUMOX_PROPERTY(QString, shortcut_tab_media, "")
    LUMOX_PROPERTY(QString, shortcut_tab_clock, "")
    LUMOX_PROPERTY(QString, shortcut_tab_drop, "")
    LUMOX_PROPERTY(QString, shortcut_tab_stats, "")
    LUMOX_PROPERTY(QString, shortcut_media_play, "")
    LUMOX_PROPERTY(QString, shortcut_media_next, "")
    LUMOX_PROPERTY(QString, shortcut_media_prev, "")
    LUMOX_PROPERTY(QString, shortcut_open_settings, "")
    LUMOX_PROPERTY(QString, shortcut_restart_lumox, "")
    LUMOX_PROPERTY(QString, shortcut_quit_lumox, "")
    LUMOX_PROPERTY(QString, shortcut_tab_calendar, "")
    LUMOX_PROPERTY(QString, shortcut_tab_capture, "")
    LUMOX_PROPERTY(QString, shortcut_quick_screenshot, "")
    LUMOX_PROPERTY(QString, shortcut_quick_record_toggle, "")

    // --- sounds ----------------------------------------------------------------
    LUMOX_PROPERTY(bool, sounds_enabled, true)
    LUMOX_PROPERTY(bool, sound_timer_complete_enabled, true)
    LUMOX_PROPERTY(bool, sound_stopwatch_enabled, true)
    LUMOX_PROPERTY(bool, sound_battery_low_enabled, true)
    LUMOX_PROPERTY(bool, sound_charger_connected_enabled, true)
    LUMOX_PROPERTY(bool, sound_charger_disconnected_enabled, true)
    LUMOX_PROPERTY(bool, sound_capslock_on_enabled, true)
    LUMOX_PROPERTY(bool, sound_capslock_off_enabled, true)
    LUMOX_PROPERTY(bool, sound_unlock_enabled, true)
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
    LUMOX_PROPERTY(bool, alert_enabled, true)
    LUMOX_PROPERTY(bool, alert_monitor_charger_in, true)
    LUMOX_PROPERTY(bool, alert_monitor_charger_out, true)
    LUMOX_PROPERTY(bool, alert_monitor_low_battery, true)
    LUMOX_PROPERTY(bool, alert_monitor_unlock, true)
    LUMOX_PROPERTY(bool, alert_monitor_bluetooth, true)
    LUMOX_PROPERTY(bool, alert_monitor_keys, true)
    LUMOX_PROPERTY(bool, alert_monitor_camera, true)
    LUMOX_PROPERTY(bool, alert_monitor_caffeine, true)
    LUMOX_PROPERTY(bool, always_on_charging, false)
    LUMOX_PROPERTY(bool, always_on_low_battery, true)
    LUMOX_PROPERTY(QString, always_on_charging_mode, "bolt")   // "bolt", "pct", "battery"

    // --- widget studio ---------------------------------------------------------
    LUMOX_PROPERTY(bool, widgets_enabled, false)
    LUMOX_PROPERTY(bool, widgets_click_through, false)
    LUMOX_PROPERTY(bool, widgets_locked, true)
    LUMOX_PROPERTY(double, widgets_opacity, 0.85)   // fraction
    LUMOX_PROPERTY(bool, widgets_clock_enabled, false)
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
    LUMOX_PROPERTY(QString, accent_color, "#0066FF")
    LUMOX_PROPERTY(QString, notch_color, "#000000")
    LUMOX_PROPERTY(bool, hover_enabled, true)
    LUMOX_PROPERTY(bool, clock_show_utc, false)
    LUMOX_PROPERTY(bool, media_auto_expand, false)
    LUMOX_PROPERTY(bool, tab_capture_enabled, true)
    LUMOX_PROPERTY(bool, tab_notifications_enabled, true)
    LUMOX_PROPERTY(int, cal_width, 900)
    LUMOX_PROPERTY(int, cal_height, 480)
    LUMOX_PROPERTY(bool, advanced_reserve_top_area, false)
    LUMOX_PROPERTY(int, advanced_reserve_top_height, 67)
    LUMOX_PROPERTY(bool, advanced_full_width_bar, false)
    LUMOX_PROPERTY(bool, advanced_top_bar_widgets, true)
    LUMOX_PROPERTY(bool, reserve_top_area, false)
    LUMOX_PROPERTY(bool, full_width_bar, false)
    LUMOX_PROPERTY(bool, top_bar_widgets, true)
    LUMOX_PROPERTY(bool, widgets_actions_enabled, false)
    LUMOX_PROPERTY(bool, widgets_stats_enabled, false)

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

public:
    explicit SettingsWindow(QObject* parent = nullptr) : QObject(parent) {}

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
    std::function<bool()> m_on_close_requested;
    QPointer<QQuickWindow> m_window;
};

}  // namespace lumox::ui
