// The field tables of every settings record, made from the rows of
// fields.h: the readers, the writer, the defaults, the three setting
// handlers and the settings window's start values all take a setting from
// its row.
#include <array>

#include "settings/field_table.h"

// A row of fields.h as a field-table entry: the kind names its builder.
#define LUMOX_FIELD_ROW(R, kind, name, ...) LUMOX_FIELD_ROW_##kind(R, name, __VA_ARGS__)
// The member's name becomes the JSON key through #name and the member pointer through &R::name, so
// the two can't drift apart: a row auto_hide of AppearanceSettings yields "auto_hide" and
// &AppearanceSettings::auto_hide. The comma ending each expansion lets the rows follow one another
// in a braced list.
#define LUMOX_FIELD_ROW_flag(R, name, ...) flag(#name, &R::name, __VA_ARGS__),
#define LUMOX_FIELD_ROW_u32(R, name, ...) u32(#name, &R::name, __VA_ARGS__),
#define LUMOX_FIELD_ROW_i32(R, name, ...) i32(#name, &R::name, __VA_ARGS__),
#define LUMOX_FIELD_ROW_f32(R, name, ...) f32(#name, &R::name, __VA_ARGS__),
#define LUMOX_FIELD_ROW_f64(R, name, ...) f64(#name, &R::name, __VA_ARGS__),
#define LUMOX_FIELD_ROW_text(R, name, ...) text(#name, &R::name, __VA_ARGS__),
// The element type is dropped because the member pointer's type already carries it; a list row has
// no default to hand on.
#define LUMOX_FIELD_ROW_list(R, name, element) list(#name, &R::name),
#define LUMOX_FIELD_ROW_record(R, name, type) record(#name, &R::name),

namespace lumox::settings {
namespace {

// Element type and length are deduced from the rows, so a new row needs no count here, but a
// record needs at least one row. Row order matters: JSON in array form is read by position, and
// KeyedField stores a section's index in this table.
constexpr std::array root_fields{LUMOX_ROOT_FIELDS(LUMOX_FIELD_ROW, LumoxSettings)};

constexpr std::array appearance_fields{LUMOX_APPEARANCE_FIELDS(LUMOX_FIELD_ROW, AppearanceSettings)};

constexpr std::array hover_fields{LUMOX_HOVER_FIELDS(LUMOX_FIELD_ROW, HoverSettings)};

constexpr std::array advanced_fields{LUMOX_ADVANCED_FIELDS(LUMOX_FIELD_ROW, AdvancedSettings)};

constexpr std::array capture_fields{LUMOX_CAPTURE_FIELDS(LUMOX_FIELD_ROW, CaptureSettings)};

constexpr std::array media_fields{LUMOX_MEDIA_FIELDS(LUMOX_FIELD_ROW, MediaSettings)};

constexpr std::array tabs_fields{LUMOX_TABS_FIELDS(LUMOX_FIELD_ROW, TabsSettings)};

constexpr std::array clock_fields{LUMOX_CLOCK_FIELDS(LUMOX_FIELD_ROW, ClockSettings)};

constexpr std::array sounds_fields{LUMOX_SOUNDS_FIELDS(LUMOX_FIELD_ROW, SoundsSettings)};

constexpr std::array cal_fields{LUMOX_CAL_FIELDS(LUMOX_FIELD_ROW, CalSettings)};

constexpr std::array shortcuts_fields{LUMOX_SHORTCUTS_FIELDS(LUMOX_FIELD_ROW, ShortcutsSettings)};

constexpr std::array lumox_alert_fields{LUMOX_ALERT_FIELDS(LUMOX_FIELD_ROW, LumoxAlertSettings)};

constexpr std::array intelligence_fields{LUMOX_INTELLIGENCE_FIELDS(LUMOX_FIELD_ROW, IntelligenceSettings)};

constexpr std::array drop_fields{LUMOX_DROP_FIELDS(LUMOX_FIELD_ROW, DropSettings)};

constexpr std::array widgets_fields{LUMOX_WIDGET_FIELDS(LUMOX_FIELD_ROW, WidgetSettings)};

constexpr std::array widget_instance_fields{LUMOX_WIDGET_INSTANCE_FIELDS(LUMOX_FIELD_ROW, WidgetInstanceSettings)};

// The rows of a list element, not of a section: a KeyedField with clock_instance set has its
// field_index counted in this table, not in widgets_fields.
constexpr std::array clock_instance_fields{LUMOX_CLOCK_INSTANCE_FIELDS(LUMOX_FIELD_ROW, ClockInstanceSettings)};

}  // namespace

// Defines fields() for an existing explicit specialization of RecordTable, hence no "template <>".
// The span stays valid for the whole run because the tables have static storage, and being
// constexpr they are ready even for records constructed before main.
#define LUMOX_TABLE(Type, table)                                                             \
    std::span<const Field<Type>> RecordTable<Type>::fields() { return table; }

// LumoxSettings gets a table but no constructor below: each section it holds fills itself from its
// own table.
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
// The number and flag members are declared in settings.h without initializers, so a constructor
// that skipped this call would leave them indeterminate. A new record type needs its table, its
// LUMOX_TABLE line and such a constructor.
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
