#pragma once
// State object of the island window's root (ui/island/VedudoWindow.qml binds
// to it as its required property `state`; inside Items write `root.state.x`,
// because every Item has a `state` property of its own).
//
// The core writes the properties through set_<name> and reads them through
// get_<name>; QML reads them as `state.<name>` and raises the callbacks with
// `state.invoke_<name>(...)`. The core installs one handler per callback with
// on_<name>(...); a callback without a handler does nothing.
//
// Models are plain lists so QML can use them directly as a Repeater/ListView
// model (`modelData.<field>` per row):
//   - rows are QVariantMap records (see island_rows.h for typed builders),
//     a whole list is written at once (set_shelf_items(rows) replaces it);
//   - lists of single values are QStringList (lyric_lines) or a QVariantList
//     of ints (calendar_picker_years).
// Images (album_art, source_icon) are held as QImage; QML shows them through
// the image provider "vedudo" (island_image_provider.h) at the URL that
// album_art_url / source_icon_url give: the URL changes with every new
// picture, so an Image bound to it reloads exactly when the picture changes.
// A shelf row's thumbnail is the file's own URL (empty when there is none).
//
// hit_width, hit_height and hit_y are outputs of the QML root (the visible
// pill rectangle). QML publishes them with publish_hit_rect(); the core only
// reads them.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "ui/setting_properties.h"
#include "ui/state_object.h"

// An image property: getter/setter as for LUMOX_PROPERTY plus a read-only
// `name_url` that QML binds an Image's source to.
#define LUMOX_IMAGE_PROPERTY(name)                                                   \
    Q_PROPERTY(QImage name READ get_##name WRITE set_##name NOTIFY name##_changed)   \
    Q_PROPERTY(QString name##_url READ get_##name##_url NOTIFY name##_changed)       \
public:                                                                              \
    QImage get_##name() const { return m_##name; }                                   \
    void set_##name(const QImage& value) {                                           \
        if (m_##name.cacheKey() == value.cacheKey()) return;                         \
        m_##name = value;                                                            \
        ++m_##name##_revision;                                                       \
        emit name##_changed();                                                       \
    }                                                                                \
    QString get_##name##_url() const {                                               \
        if (m_##name.isNull()) return QString();                                     \
        return QStringLiteral("image://vedudo/" #name "/") +                         \
               QString::number(m_##name##_revision);                                 \
    }                                                                                \
    Q_SIGNAL void name##_changed();                                                  \
                                                                                     \
private:                                                                             \
    QImage m_##name;                                                                 \
    quint64 m_##name##_revision = 0;

// The six world-clock properties of one city, with their defaults.
#define LUMOX_WORLD_CITY(code, ampm, date, hour, minute, zone, time)                 \
    LUMOX_PROPERTY(QString, world_##code##_ampm, ampm)                               \
    LUMOX_PROPERTY(QString, world_##code##_date, date)                               \
    LUMOX_PROPERTY(int, world_##code##_hour, hour)                                   \
    LUMOX_PROPERTY(int, world_##code##_minute, minute)                               \
    LUMOX_PROPERTY(QString, world_##code##_zone, zone)                               \
    LUMOX_PROPERTY(QString, world_##code##_time, time)

namespace lumox::ui {

class VedudoWindow : public QObject {
    Q_OBJECT

    // --- window, pill and appearance ---------------------------------------
    LUMOX_PROPERTY(double, idle_width, 260)
    LUMOX_PROPERTY(double, idle_height, 38)
    LUMOX_PROPERTY(double, border_radius, 20)
    LUMOX_PROPERTY(QString, pill_shape, "edge")                 // "floating", "curved", "edge"
    LUMOX_PROPERTY(QString, appearance_mode, "transparent")     // "solid" or "transparent"
    LUMOX_PROPERTY(double, notch_opacity, 0.95)
    LUMOX_SETTING_FLAG(auto_hide, "auto-hide")
    LUMOX_SETTING_FLAG(hover_enabled, "hover-enabled")
    // Written by the pill animation every step; 0 = use the default size/radius.
    LUMOX_PROPERTY(double, pill_width, 0)
    LUMOX_PROPERTY(double, pill_height, 0)
    LUMOX_PROPERTY(double, pill_radius, 0)
    LUMOX_PROPERTY(double, pill_progress, 0)
    // "closed", "opening", "open-content-staging", "open", "closing-content", "closing"
    LUMOX_PROPERTY(QString, pill_state, "closed")
    LUMOX_PROPERTY(bool, content_visible, false)
    LUMOX_PROPERTY(bool, expanded, false)
    LUMOX_PROPERTY(bool, pill_hovered, false)
    // Opened from the keyboard (a hotkey or the pill's press action): the
    // island holds the keyboard until it collapses.
    LUMOX_PROPERTY(bool, keyboard_open, false)

    // Visible pill rectangle in window coordinates (logical px), published by
    // the QML root; width and height are 0 while the pill is faded out.
    Q_PROPERTY(double hit_width READ get_hit_width NOTIFY hit_rect_changed)
    Q_PROPERTY(double hit_height READ get_hit_height NOTIFY hit_rect_changed)
    Q_PROPERTY(double hit_y READ get_hit_y NOTIFY hit_rect_changed)

    // --- tabs ------------------------------------------------------------------
    LUMOX_PROPERTY(QString, active_tab, "home")   // "home", "media", "clock", "drop", "stats"
    LUMOX_PROPERTY(QString, previous_tab, "")
    LUMOX_PROPERTY(QString, slide_direction, "forward")
    LUMOX_SETTING_FLAG(tab_home_enabled, "tab-home")
    LUMOX_SETTING_FLAG(tab_media_enabled, "tab-media")
    LUMOX_SETTING_FLAG(tab_clock_enabled, "tab-clock")
    LUMOX_SETTING_FLAG(tab_drop_enabled, "tab-drop")
    LUMOX_SETTING_FLAG(tab_stats_enabled, "tab-stats")
    LUMOX_SETTING_FLAG(tab_calendar_enabled, "tab-calendar")
    LUMOX_SETTING_FLAG(tab_caffeine_enabled, "tab-caffeine")
    LUMOX_SETTING_FLAG(tab_settings_enabled, "tab-settings")
    LUMOX_SETTING_FLAG(tab_battery_enabled, "tab-battery")

    // --- media -----------------------------------------------------------------
    LUMOX_PROPERTY(bool, media_playing, false)
    LUMOX_PROPERTY(QString, media_title, "No Media Playing")
    LUMOX_PROPERTY(QString, media_artist, "Connect your player")
    LUMOX_PROPERTY(QString, media_album, "")
    // The playing application's name, shown by the media panel after the
    // artist; "Spotify" until a player has been seen.
    LUMOX_PROPERTY(QString, media_source_name, "Spotify")
    LUMOX_PROPERTY(QString, media_elapsed_text, "0:00")
    LUMOX_PROPERTY(QString, media_length_text, "0:00")
    LUMOX_PROPERTY(double, media_progress, 0)   // percent, 0..100
    LUMOX_IMAGE_PROPERTY(album_art)
    LUMOX_PROPERTY(bool, has_album_art, false)
    LUMOX_IMAGE_PROPERTY(source_icon)
    LUMOX_PROPERTY(bool, has_source_icon, false)
    LUMOX_PROPERTY(QColor, accent_color, 0x00, 0x66, 0xFF)
    LUMOX_PROPERTY(double, media_info_opacity, 1.0)
    LUMOX_SETTING_FLAG(media_show_source, "media-show-source")
    LUMOX_SETTING_FLAG(media_show_waveform, "media-show-waveform")
    LUMOX_PROPERTY(bool, media_pill_waveform, false)
    LUMOX_SETTING_FLAG(media_adaptive_accent, "media-adaptive-accent")
    LUMOX_PROPERTY(QString, waveform_path_1, "")
    LUMOX_PROPERTY(QString, waveform_path_2, "")
    LUMOX_PROPERTY(QString, waveform_path_3, "")
    LUMOX_PROPERTY(QStringList, lyric_lines, )
    LUMOX_PROPERTY(int, lyric_line_index, 0)
    LUMOX_PROPERTY(bool, has_lyrics, false)
    LUMOX_PROPERTY(QString, lyrics_status, "")

    // --- clock, countdown and stopwatch -------------------------------------
    LUMOX_PROPERTY(QString, clock_time_text, "12:00")
    LUMOX_PROPERTY(QString, idle_clock_text, "12:00")
    LUMOX_PROPERTY(QString, clock_seconds_text, "00")
    LUMOX_PROPERTY(QString, clock_ampm_text, "AM")
    LUMOX_PROPERTY(int, clock_hour, 12)
    LUMOX_PROPERTY(int, clock_minute, 0)
    LUMOX_PROPERTY(int, clock_second, 0)
    LUMOX_PROPERTY(QString, date_text, "JAN 1")
    LUMOX_PROPERTY(QString, timer_text, "25:30")
    LUMOX_PROPERTY(bool, timer_running, false)
    LUMOX_PROPERTY(QString, stopwatch_text, "00:00.00")
    LUMOX_PROPERTY(bool, stopwatch_running, false)
    LUMOX_PROPERTY(bool, timer_editor_open, false)
    LUMOX_PROPERTY(QString, timer_edit_hours, "0")
    LUMOX_PROPERTY(QString, timer_edit_minutes, "25")
    LUMOX_PROPERTY(QString, timer_edit_seconds, "30")

    // --- statistics, power and keep-awake -------------------------------------
    LUMOX_PROPERTY(double, battery_percent, 100)   // 255: charge unknown
    LUMOX_PROPERTY(bool, battery_charging, false)
    LUMOX_PROPERTY(bool, keep_awake_active, false)
    // Why the last keep-awake click could not keep the machine awake; empty
    // while there is nothing to say (cleared after a while or by the next click).
    LUMOX_PROPERTY(QString, keep_awake_refusal, "")
    LUMOX_PROPERTY(double, cpu_percent, 0)
    LUMOX_PROPERTY(QString, cpu_history_line_path, "")
    LUMOX_PROPERTY(QString, cpu_history_fill_path, "")
    LUMOX_PROPERTY(double, memory_percent, 0)
    LUMOX_PROPERTY(QString, memory_history_line_path, "")
    LUMOX_PROPERTY(QString, memory_history_fill_path, "")
    LUMOX_PROPERTY(double, gpu_percent, 0)   // negative: not measured here (the card shows "N/A")
    LUMOX_PROPERTY(QString, gpu_history_line_path, "")
    LUMOX_PROPERTY(QString, gpu_history_fill_path, "")
    LUMOX_PROPERTY(bool, camera_active, false)

    // --- alerts and the collapsed pill's idle content -------------------------
    // "charger_in", "charger_out", "low_battery", "unlock", "keys"; empty: none
    LUMOX_PROPERTY(QString, alert_kind, "")
    LUMOX_PROPERTY(QString, alert_text, "")
    LUMOX_SETTING_FLAG(alert_enabled, "alert-enabled")
    LUMOX_SETTING_FLAG(alert_monitor_charger_in, "alert-monitor-charger-in")
    LUMOX_SETTING_FLAG(alert_monitor_low_battery, "alert-monitor-low-battery")
    LUMOX_SETTING_FLAG(alert_monitor_camera, "alert-monitor-camera")
    LUMOX_SETTING_FLAG(alert_monitor_caffeine, "alert-monitor-caffeine")
    // Copies the settings handlers keep current; nothing in the island reads
    // them (the main tick reads these monitors from the settings).
    LUMOX_SETTING_FLAG(alert_monitor_charger_out, "alert-monitor-charger-out")
    LUMOX_SETTING_FLAG(alert_monitor_unlock, "alert-monitor-unlock")
    LUMOX_SETTING_FLAG(alert_monitor_bluetooth, "alert-monitor-bluetooth")
    LUMOX_SETTING_FLAG(alert_monitor_keys, "alert-monitor-keys")
    LUMOX_PROPERTY(bool, media_auto_expand, false)
    LUMOX_PROPERTY(bool, always_on_charging, false)
    LUMOX_SETTING_FLAG(always_on_low_battery, "intelligence-always-on-low-battery")
    LUMOX_SETTING_TEXT(always_on_charging_mode, "intelligence-always-on-charging-mode")   // "bolt", "pct", "battery"
    LUMOX_PROPERTY(QString, idle_pill_mode, "all")   // "all", "none", "date", "clock", "name"
    LUMOX_SETTING_TEXT(idle_custom_name, "idle-custom-name")

    // --- calendar card ---------------------------------------------------------
    LUMOX_PROPERTY(bool, calendar_connecting, false)
    LUMOX_PROPERTY(bool, calendar_connected, false)
    // A calendar file address is set: its events show without a Google account.
    LUMOX_PROPERTY(bool, calendar_has_feed, false)
    LUMOX_PROPERTY(QString, calendar_status, "")
    LUMOX_PROPERTY(QVariantList, calendar_events, )       // rows: CalendarDayEvent (upcoming events)
    LUMOX_PROPERTY(QVariantList, calendar_strip_days, )   // rows: CalendarStripDay
    LUMOX_PROPERTY(int, calendar_strip_offset, 0)
    LUMOX_PROPERTY(QString, calendar_selected_date_text, "")
    LUMOX_PROPERTY(QString, calendar_month_text, "")
    LUMOX_PROPERTY(QString, calendar_year_text, "")
    LUMOX_PROPERTY(QVariantList, calendar_day_events, )   // rows: CalendarDayEvent
    LUMOX_PROPERTY(bool, calendar_picker_open, false)
    LUMOX_PROPERTY(QString, calendar_picker_view, "days")   // "days", "months", "years"
    LUMOX_PROPERTY(int, calendar_picker_month, 1)
    LUMOX_PROPERTY(int, calendar_picker_year, 2026)
    LUMOX_PROPERTY(QVariantList, calendar_picker_years, )   // ints
    LUMOX_PROPERTY(QVariantList, calendar_month_grid, )     // rows: CalendarGridCell

    // --- world clock -----------------------------------------------------------
    LUMOX_WORLD_CITY(ny, "PM", "May 21", 7, 57, "UTC -4", "07:57")
    LUMOX_WORLD_CITY(ldn, "AM", "May 22", 12, 57, "UTC +1", "12:57")
    LUMOX_WORLD_CITY(tky, "AM", "May 22", 8, 57, "UTC +9", "08:57")
    LUMOX_WORLD_CITY(del, "PM", "May 22", 5, 30, "UTC +5:30", "05:30")
    LUMOX_WORLD_CITY(syd, "PM", "May 22", 10, 0, "UTC +10", "10:00")
    LUMOX_WORLD_CITY(par, "PM", "May 22", 1, 0, "UTC +1", "01:00")
    LUMOX_WORLD_CITY(dxb, "PM", "May 22", 4, 0, "UTC +4", "04:00")
    LUMOX_WORLD_CITY(sin, "PM", "May 22", 8, 0, "UTC +8", "08:00")

    // --- shelf and sharing -----------------------------------------------------
    LUMOX_PROPERTY(QVariantList, shelf_items, )   // rows: ShelfRow, newest first
    LUMOX_PROPERTY(bool, drop_over_share, false)
    LUMOX_PROPERTY(bool, drop_over_shelf, false)
    LUMOX_PROPERTY(QString, share_provider, "localsend")   // "localsend", "quickshare", "kdeconnect"
    LUMOX_PROPERTY(QString, share_provider_label, "LocalSend")
    LUMOX_PROPERTY(QString, share_status_text, "")
    LUMOX_PROPERTY(QString, share_status_kind, "info")

    // --- UI state private to the island (written by its own QML) ---------------
    // Kept here rather than in QML so panels, menus and tests share one copy.
    // Popup position (pill coordinates) and the five popup flags.
    LUMOX_PROPERTY(double, menu_x, 0)
    LUMOX_PROPERTY(double, menu_y, 0)
    LUMOX_PROPERTY(bool, notch_menu_open, false)
    LUMOX_PROPERTY(bool, keep_awake_menu_open, false)
    LUMOX_PROPERTY(bool, add_city_menu_open, false)
    LUMOX_PROPERTY(bool, remove_timezone_menu_open, false)
    LUMOX_PROPERTY(bool, shelf_item_menu_open, false)
    LUMOX_PROPERTY(QString, remove_timezone_code, "")
    LUMOX_PROPERTY(QString, shelf_menu_id, "")
    LUMOX_PROPERTY(QString, shelf_menu_path, "")
    LUMOX_PROPERTY(int, shelf_menu_index, -1)
    // "Keep Screen Awake Too" choice of the keep-awake menu.
    LUMOX_PROPERTY(bool, keep_screen_awake, true)
    // Which world-clock cities are shown (not saved).
    LUMOX_PROPERTY(bool, world_city_visible_ny, true)
    LUMOX_PROPERTY(bool, world_city_visible_ldn, true)
    LUMOX_PROPERTY(bool, world_city_visible_tky, true)
    LUMOX_PROPERTY(bool, world_city_visible_del, false)
    LUMOX_PROPERTY(bool, world_city_visible_syd, false)
    LUMOX_PROPERTY(bool, world_city_visible_par, false)
    LUMOX_PROPERTY(bool, world_city_visible_dxb, false)
    LUMOX_PROPERTY(bool, world_city_visible_sin, false)

    // --- callbacks (the core installs one handler each) -----------------------
    LUMOX_CALLBACK1(tab_selected, QString)   // tab id
    LUMOX_CALLBACK0(expand_requested)
    LUMOX_CALLBACK0(collapse_requested)
    LUMOX_CALLBACK0(open_from_keyboard)      // the collapsed pill's press action, Space or Enter
    LUMOX_CALLBACK0(open_settings)
    LUMOX_CALLBACK0(freeze_toggle)
    LUMOX_CALLBACK0(quick_screenshot)
    LUMOX_CALLBACK1(keep_awake_toggle, bool)         // keep screen awake too
    LUMOX_CALLBACK2(keep_awake_for, int, bool)       // minutes, keep screen awake too
    LUMOX_CALLBACK1(keep_screen_awake_changed, bool)
    LUMOX_CALLBACK0(media_play_pause)
    LUMOX_CALLBACK0(media_next)
    LUMOX_CALLBACK0(media_previous)
    LUMOX_CALLBACK0(media_seek_back)
    LUMOX_CALLBACK0(media_seek_forward)
    LUMOX_CALLBACK0(timer_start_pause)
    LUMOX_CALLBACK0(timer_reset)
    LUMOX_CALLBACK0(timer_display_double_clicked)
    LUMOX_CALLBACK0(timer_edit_confirmed)
    LUMOX_CALLBACK0(timer_editor_closed)
    LUMOX_CALLBACK0(stopwatch_toggle)
    LUMOX_CALLBACK0(stopwatch_reset)
    LUMOX_CALLBACK0(connect_calendar)
    LUMOX_CALLBACK0(calendar_date_clicked)
    LUMOX_CALLBACK2(calendar_month_selected, int, int)        // month 1..12, year
    LUMOX_CALLBACK3(calendar_date_picked, int, int, int)      // day of the month, month 1..12, year
    LUMOX_CALLBACK0(calendar_picker_dismissed)
    LUMOX_CALLBACK1(calendar_strip_scrolled, int)             // strip index
    LUMOX_CALLBACK1(shelf_open_file, QString)                 // path
    LUMOX_CALLBACK1(shelf_copy_path, QString)                 // path
    LUMOX_CALLBACK1(shelf_reveal, QString)                    // path
    LUMOX_CALLBACK1(shelf_remove_item, QString)               // item id
    LUMOX_CALLBACK0(shelf_clear)
    LUMOX_CALLBACK0(share_provider_cycle)
    LUMOX_CALLBACK2(share_file, QString, QString)             // path, provider id

public:
    explicit VedudoWindow(QObject* parent = nullptr) : QObject(parent) {}

    double get_hit_width() const { return m_hit_width; }
    double get_hit_height() const { return m_hit_height; }
    double get_hit_y() const { return m_hit_y; }
    // Called by the QML root whenever the visible pill rectangle changes.
    Q_INVOKABLE void publish_hit_rect(double width, double height, double y) {
        if (width == m_hit_width && height == m_hit_height && y == m_hit_y) return;
        m_hit_width = width;
        m_hit_height = height;
        m_hit_y = y;
        emit hit_rect_changed();
    }
    Q_SIGNAL void hit_rect_changed();

    // The island's native window (null until the QML root is created). The
    // QML root attaches itself when it is created.
    QQuickWindow* window() const { return m_window; }
    Q_INVOKABLE void attach_window(QObject* window) { m_window = qobject_cast<QQuickWindow*>(window); }

private:
    double m_hit_width = 0;
    double m_hit_height = 0;
    double m_hit_y = 0;
    QPointer<QQuickWindow> m_window;
};

}  // namespace lumox::ui
