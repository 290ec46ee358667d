#pragma once
// The whole configuration: LumoxSettings and its fourteen sections, read
// from settings.json (see store.h for load_settings and writer.h for writes).
//
// Every record is a plain value. A default-constructed record holds the
// defaults of its field table (sections.cpp), which is the one place that
// names each member's JSON key, type and default.
#include <cstdint>
#include <string>
#include <vector>

namespace lumox::settings {

struct AppearanceSettings {
    float idle_width;
    float idle_height;
    float border_radius;
    float pill_offset;
    float pill_y_offset;
    bool auto_hide;
    float notch_opacity;  // percent
    float inactive_opacity;
    std::string shape;
    std::string idle_pill_mode;
    std::string idle_custom_name;
    std::string notch_color;
    std::string accent_color;
    std::string appearance_mode;
    AppearanceSettings();
    bool operator==(const AppearanceSettings&) const = default;
};

struct HoverSettings {
    bool enabled;
    std::uint32_t open_delay;   // ms
    std::uint32_t close_delay;  // ms
    HoverSettings();
    bool operator==(const HoverSettings&) const = default;
};

struct AdvancedSettings {
    bool reserve_top_area;
    std::uint32_t reserve_top_height;
    bool full_width_bar;
    bool top_bar_widgets;
    AdvancedSettings();
    bool operator==(const AdvancedSettings&) const = default;
};

struct CaptureSettings {
    bool enabled;
    std::string default_screenshot_mode;
    std::string default_recording_mode;
    std::string save_screenshots_to;
    std::string save_recordings_to;
    bool include_cursor;
    bool show_recording_indicator;
    bool mic_enabled;
    bool system_audio_enabled;
    CaptureSettings();
    bool operator==(const CaptureSettings&) const = default;
};

struct MediaSettings {
    std::string calendar_url;
    std::vector<std::string> google_calendar_ids;
    bool show_dashboard;
    bool show_upcoming;
    bool show_notifications;
    bool show_calendar_strip;
    bool show_lyrics;
    bool show_backdrop;
    bool cover_art_animate;
    bool cover_art_hover;
    bool adaptive_accent;
    double eq_complexity;
    bool show_waveform;
    bool pill_waveform;
    bool auto_expand;
    bool show_source;
    MediaSettings();
    bool operator==(const MediaSettings&) const = default;
};

struct TabsSettings {
    bool home;
    bool media;
    bool calendar;
    bool clock;
    bool drop;
    bool capture;
    bool notifications;
    bool stats;
    bool caffeine;
    bool settings;
    bool battery;
    TabsSettings();
    bool operator==(const TabsSettings&) const = default;
};

struct ClockSettings {
    bool mode_24h;
    bool show_seconds;
    bool show_ampm;
    bool blink_colon;
    bool show_weekday;
    bool show_date;
    bool show_utc;
    bool show_timer;
    bool show_stopwatch;
    ClockSettings();
    bool operator==(const ClockSettings&) const = default;
};

struct SoundsSettings {
    bool enabled;
    bool timer_complete;
    bool stopwatch;
    bool battery_low;
    bool charger_connected;
    bool charger_disconnected;
    bool capslock_on;
    bool capslock_off;
    bool unlock;
    std::string custom_timer_complete_path;
    std::string custom_stopwatch_path;
    std::string custom_battery_low_path;
    std::string custom_charger_connected_path;
    std::string custom_charger_disconnected_path;
    std::string custom_capslock_on_path;
    std::string custom_capslock_off_path;
    std::string custom_unlock_path;
    SoundsSettings();
    bool operator==(const SoundsSettings&) const = default;
};

struct CalSettings {
    float width;
    float height;
    CalSettings();
    bool operator==(const CalSettings&) const = default;
};

struct ShortcutsSettings {
    std::string toggle_lumox;
    std::string tab_home;
    std::string tab_media;
    std::string tab_calendar;
    std::string tab_clock;
    std::string tab_drop;
    std::string tab_capture;
    std::string tab_stats;
    std::string media_play;
    std::string media_next;
    std::string media_prev;
    std::string toggle_freeze;
    std::string quick_screenshot;
    std::string quick_record_toggle;
    std::string open_settings;
    std::string restart_lumox;
    std::string quit_lumox;
    ShortcutsSettings();
    bool operator==(const ShortcutsSettings&) const = default;
};

struct LumoxAlertSettings {
    bool enabled;
    bool monitor_charger_in;
    bool monitor_charger_out;
    bool monitor_low_battery;
    bool monitor_unlock;
    bool monitor_bluetooth;
    bool monitor_keys;
    bool monitor_camera;
    bool monitor_caffeine;
    std::uint32_t duration;  // ms
    std::string animation_style;
    LumoxAlertSettings();
    bool operator==(const LumoxAlertSettings&) const = default;
};

struct IntelligenceSettings {
    bool always_on_charging;
    bool always_on_low_battery;
    std::string always_on_charging_mode;
    bool power_notifs;
    bool bt_notifs;
    bool system_notifs;
    bool auto_accent;
    bool privacy_mode;
    bool bt_pct;
    bool kb_notifs;
    std::uint32_t duration;
    bool sentinel_kb;
    bool sentinel_volume;
    bool sentinel_brightness;
    bool sentinel_power;
    IntelligenceSettings();
    bool operator==(const IntelligenceSettings&) const = default;
};

struct DropSettings {
    bool enabled;
    bool auto_expand;
    bool open_after_drop;
    std::uint32_t keep_max;
    std::string default_provider;
    DropSettings();
    bool operator==(const DropSettings&) const = default;
};

// One generic desktop widget (an element of widgets.instances).
struct WidgetInstanceSettings {
    std::string id;
    std::string title;
    std::string type;
    bool visible;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::int32_t opacity;  // percent
    bool locked;
    WidgetInstanceSettings();
    bool operator==(const WidgetInstanceSettings&) const = default;
};

// One clock desktop widget (an element of widgets.clock_instances). The
// member names are historical: show_cpu is the 24-hour flag, show_ram the
// seconds flag, show_battery the AM/PM flag, cpu_color the accent colour.
struct ClockInstanceSettings {
    bool show_cpu;
    bool show_ram;
    bool show_battery;
    bool show_percentage;
    std::string cpu_color;
    std::string ram_color;
    std::string battery_color;
    double border_radius;
    double opacity;  // fraction 0..1
    std::string size;
    double pos_x;
    double pos_y;
    ClockInstanceSettings();
    bool operator==(const ClockInstanceSettings&) const = default;
};

struct WidgetSettings {
    bool enabled;
    bool click_through;
    bool locked;
    float opacity;  // fraction 0..1
    std::vector<WidgetInstanceSettings> instances;
    bool clock_enabled;
    bool stats_enabled;
    double clock_count;
    bool actions_enabled;
    double clock_pos_x;
    double clock_pos_y;
    double stats_pos_x;
    double stats_pos_y;
    double actions_pos_x;
    double actions_pos_y;
    bool stats_show_cpu;
    bool stats_show_ram;
    bool stats_show_battery;
    bool stats_show_percentage;
    std::string stats_cpu_color;
    std::string stats_ram_color;
    std::string stats_battery_color;
    double stats_border_radius;
    std::vector<ClockInstanceSettings> clock_instances;
    WidgetSettings();
    bool operator==(const WidgetSettings&) const = default;
};

struct LumoxSettings {
    AppearanceSettings appearance;
    HoverSettings hover;
    AdvancedSettings advanced;
    CaptureSettings capture;
    MediaSettings media;
    TabsSettings tabs;
    ClockSettings clock;
    SoundsSettings sounds;
    CalSettings cal;
    ShortcutsSettings shortcuts;
    LumoxAlertSettings lumox_alert;
    IntelligenceSettings intelligence;
    DropSettings drop;
    WidgetSettings widgets;
    bool operator==(const LumoxSettings&) const = default;
};

}  // namespace lumox::settings
