#pragma once
// The whole configuration: LumoxSettings and its fourteen sections, read
// from settings.json (see store.h for load_settings and writer.h for writes).
//
// Every record is a plain value. Its members are declared by its rows in
// fields.h, the one place that names each member's JSON key, type, default
// and settings window keys; a default-constructed record holds those
// defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "settings/fields.h"

// A row of fields.h as a member declaration.
#define LUMOX_SETTINGS_MEMBER(R, kind, name, ...) LUMOX_SETTINGS_MEMBER_##kind(name, __VA_ARGS__)
#define LUMOX_SETTINGS_MEMBER_flag(name, ...) bool name;
#define LUMOX_SETTINGS_MEMBER_u32(name, ...) std::uint32_t name;
#define LUMOX_SETTINGS_MEMBER_i32(name, ...) std::int32_t name;
#define LUMOX_SETTINGS_MEMBER_f32(name, ...) float name;
#define LUMOX_SETTINGS_MEMBER_f64(name, ...) double name;
#define LUMOX_SETTINGS_MEMBER_text(name, ...) std::string name;
#define LUMOX_SETTINGS_MEMBER_list(name, element) std::vector<element> name;
#define LUMOX_SETTINGS_MEMBER_record(name, type) type name;

namespace lumox::settings {

struct AppearanceSettings {
    LUMOX_APPEARANCE_FIELDS(LUMOX_SETTINGS_MEMBER, AppearanceSettings)
    AppearanceSettings();
    bool operator==(const AppearanceSettings&) const = default;
};

struct HoverSettings {
    LUMOX_HOVER_FIELDS(LUMOX_SETTINGS_MEMBER, HoverSettings)
    HoverSettings();
    bool operator==(const HoverSettings&) const = default;
};

struct AdvancedSettings {
    LUMOX_ADVANCED_FIELDS(LUMOX_SETTINGS_MEMBER, AdvancedSettings)
    AdvancedSettings();
    bool operator==(const AdvancedSettings&) const = default;
};

struct CaptureSettings {
    LUMOX_CAPTURE_FIELDS(LUMOX_SETTINGS_MEMBER, CaptureSettings)
    CaptureSettings();
    bool operator==(const CaptureSettings&) const = default;
};

struct MediaSettings {
    LUMOX_MEDIA_FIELDS(LUMOX_SETTINGS_MEMBER, MediaSettings)
    MediaSettings();
    bool operator==(const MediaSettings&) const = default;
};

struct TabsSettings {
    LUMOX_TABS_FIELDS(LUMOX_SETTINGS_MEMBER, TabsSettings)
    TabsSettings();
    bool operator==(const TabsSettings&) const = default;
};

struct ClockSettings {
    LUMOX_CLOCK_FIELDS(LUMOX_SETTINGS_MEMBER, ClockSettings)
    ClockSettings();
    bool operator==(const ClockSettings&) const = default;
};

struct SoundsSettings {
    LUMOX_SOUNDS_FIELDS(LUMOX_SETTINGS_MEMBER, SoundsSettings)
    SoundsSettings();
    bool operator==(const SoundsSettings&) const = default;
};

struct CalSettings {
    LUMOX_CAL_FIELDS(LUMOX_SETTINGS_MEMBER, CalSettings)
    CalSettings();
    bool operator==(const CalSettings&) const = default;
};

struct ShortcutsSettings {
    LUMOX_SHORTCUTS_FIELDS(LUMOX_SETTINGS_MEMBER, ShortcutsSettings)
    ShortcutsSettings();
    bool operator==(const ShortcutsSettings&) const = default;
};

struct LumoxAlertSettings {
    LUMOX_ALERT_FIELDS(LUMOX_SETTINGS_MEMBER, LumoxAlertSettings)
    LumoxAlertSettings();
    bool operator==(const LumoxAlertSettings&) const = default;
};

struct IntelligenceSettings {
    LUMOX_INTELLIGENCE_FIELDS(LUMOX_SETTINGS_MEMBER, IntelligenceSettings)
    IntelligenceSettings();
    bool operator==(const IntelligenceSettings&) const = default;
};

struct DropSettings {
    LUMOX_DROP_FIELDS(LUMOX_SETTINGS_MEMBER, DropSettings)
    DropSettings();
    bool operator==(const DropSettings&) const = default;
};

// One generic desktop widget (an element of widgets.instances).
struct WidgetInstanceSettings {
    LUMOX_WIDGET_INSTANCE_FIELDS(LUMOX_SETTINGS_MEMBER, WidgetInstanceSettings)
    WidgetInstanceSettings();
    bool operator==(const WidgetInstanceSettings&) const = default;
};

// One clock desktop widget (an element of widgets.clock_instances). The
// member names are historical: show_cpu is the 24-hour flag, show_ram the
// seconds flag, show_battery the AM/PM flag, cpu_color the accent colour.
struct ClockInstanceSettings {
    LUMOX_CLOCK_INSTANCE_FIELDS(LUMOX_SETTINGS_MEMBER, ClockInstanceSettings)
    ClockInstanceSettings();
    bool operator==(const ClockInstanceSettings&) const = default;
};

struct WidgetSettings {
    LUMOX_WIDGET_FIELDS(LUMOX_SETTINGS_MEMBER, WidgetSettings)
    WidgetSettings();
    bool operator==(const WidgetSettings&) const = default;
};

struct LumoxSettings {
    LUMOX_ROOT_FIELDS(LUMOX_SETTINGS_MEMBER, LumoxSettings)
    bool operator==(const LumoxSettings&) const = default;
};

}  // namespace lumox::settings
