#pragma once
// Field tables: each record of the settings is described by one table of
// (JSON key, member, default) in declaration order. The member's C++ type
// is its reading rule (bool, u32, i32, f32, f64, text, list of texts, list
// of a record, record). The readers from text and from a document, the
// defaults and the record-to-JSON writer are generic over these tables, so
// a section is data, not code (sections.cpp makes the tables from the
// rows of fields.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/settings.h"

namespace lumox::settings {

template <class S>
using Slot = std::variant<bool S::*, std::uint32_t S::*, std::int32_t S::*, float S::*, double S::*,
                          std::string S::*, std::vector<std::string> S::*,
                          std::vector<WidgetInstanceSettings> S::*, std::vector<ClockInstanceSettings> S::*,
                          AppearanceSettings S::*, HoverSettings S::*, AdvancedSettings S::*,
                          CaptureSettings S::*, MediaSettings S::*, TabsSettings S::*, ClockSettings S::*,
                          SoundsSettings S::*, CalSettings S::*, ShortcutsSettings S::*,
                          LumoxAlertSettings S::*, IntelligenceSettings S::*, DropSettings S::*,
                          WidgetSettings S::*>;

// Lists start empty and records take their own defaults (monostate).
using FieldDefault = std::variant<std::monostate, bool, std::uint32_t, std::int32_t, float, double, std::string_view>;

// The settings window names a field by its own key ("auto-hide"): up to two
// of them (a field the window offers under a second, older key too); none
// for a field the window does not change through the three setting handlers.
struct UiKeys {
    std::string_view first;
    std::string_view second;
};

template <class S>
struct Field {
    std::string_view key;
    Slot<S> slot;
    FieldDefault def;
    UiKeys ui{};
};

// Typed builders: a default of the wrong type does not compile. The last
// arguments are the settings window's keys of the field, if any.
template <class S>
constexpr Field<S> flag(std::string_view key, bool S::*m, bool def, std::string_view ui = {},
                        std::string_view ui2 = {}) {
    return {key, m, FieldDefault{std::in_place_type<bool>, def}, {ui, ui2}};
}
template <class S>
constexpr Field<S> u32(std::string_view key, std::uint32_t S::*m, std::uint32_t def, std::string_view ui = {},
                       std::string_view ui2 = {}) {
    return {key, m, FieldDefault{std::in_place_type<std::uint32_t>, def}, {ui, ui2}};
}
template <class S>
constexpr Field<S> i32(std::string_view key, std::int32_t S::*m, std::int32_t def, std::string_view ui = {}) {
    return {key, m, FieldDefault{std::in_place_type<std::int32_t>, def}, {ui, {}}};
}
template <class S>
constexpr Field<S> f32(std::string_view key, float S::*m, float def, std::string_view ui = {},
                       std::string_view ui2 = {}) {
    return {key, m, FieldDefault{std::in_place_type<float>, def}, {ui, ui2}};
}
template <class S>
constexpr Field<S> f64(std::string_view key, double S::*m, double def, std::string_view ui = {}) {
    return {key, m, FieldDefault{std::in_place_type<double>, def}, {ui, {}}};
}
template <class S>
constexpr Field<S> text(std::string_view key, std::string S::*m, std::string_view def, std::string_view ui = {}) {
    return {key, m, FieldDefault{std::in_place_type<std::string_view>, def}, {ui, {}}};
}
template <class S, class T>
constexpr Field<S> list(std::string_view key, std::vector<T> S::*m) {
    return {key, m, FieldDefault{}};
}
template <class S, class R>
constexpr Field<S> record(std::string_view key, R S::*m) {
    return {key, m, FieldDefault{}};
}

// RecordTable<R>: the table of record R and its expecting text
// ("struct HoverSettings"); is_record is false for every other type.
template <class R>
struct RecordTable {
    static constexpr bool is_record = false;
};

#define LUMOX_SETTINGS_RECORD(Type)                        \
    template <>                                            \
    struct RecordTable<Type> {                             \
        static constexpr bool is_record = true;            \
        static constexpr std::string_view expecting = "struct " #Type; \
        static std::span<const Field<Type>> fields();      \
    };

LUMOX_SETTINGS_RECORD(LumoxSettings)
LUMOX_SETTINGS_RECORD(AppearanceSettings)
LUMOX_SETTINGS_RECORD(HoverSettings)
LUMOX_SETTINGS_RECORD(AdvancedSettings)
LUMOX_SETTINGS_RECORD(CaptureSettings)
LUMOX_SETTINGS_RECORD(MediaSettings)
LUMOX_SETTINGS_RECORD(TabsSettings)
LUMOX_SETTINGS_RECORD(ClockSettings)
LUMOX_SETTINGS_RECORD(SoundsSettings)
LUMOX_SETTINGS_RECORD(CalSettings)
LUMOX_SETTINGS_RECORD(ShortcutsSettings)
LUMOX_SETTINGS_RECORD(LumoxAlertSettings)
LUMOX_SETTINGS_RECORD(IntelligenceSettings)
LUMOX_SETTINGS_RECORD(DropSettings)
LUMOX_SETTINGS_RECORD(WidgetSettings)
LUMOX_SETTINGS_RECORD(WidgetInstanceSettings)
LUMOX_SETTINGS_RECORD(ClockInstanceSettings)

#undef LUMOX_SETTINGS_RECORD

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

// Sets every member of rec to its table default.
template <class S>
void apply_defaults(S& rec) {
    for (const Field<S>& f : RecordTable<S>::fields()) {
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(rec.*m)>;
                if constexpr (std::is_same_v<T, std::string>) rec.*m = std::string(std::get<std::string_view>(f.def));
                else if constexpr (is_vector<T>::value) (rec.*m).clear();
                else if constexpr (RecordTable<T>::is_record) rec.*m = T();
                else rec.*m = std::get<T>(f.def);
            },
            f.slot);
    }
}

}  // namespace lumox::settings
