/*
 * Flattens the field tables into one list of window keys and answers questions about a key from
 * it. The list is built on first use by walking the root table and, for each section, that
 * section's own table; each entry keeps the indexes of its rows. Lookups scan the list, the
 * default getters read the default stored in the entry, and reading or setting a value goes back
 * through the indexes to the row's member pointer. Asking for the default of an unknown key ends
 * the program, while a plain lookup gives null.
 */
#include "settings/setting_keys.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "settings/clock_instances.h"

namespace lumox::settings {
namespace {

// Whatever is neither bool nor string counts as a number, a list or record too, so callers check
// is_scalar_field first.
template <class T>
constexpr KeyKind kind_of() {
    if constexpr (std::is_same_v<T, bool>) return KeyKind::flag;
    else if constexpr (std::is_same_v<T, std::string>) return KeyKind::text;
    else return KeyKind::number;
}

template <class T>
constexpr bool is_scalar_field() {
    return std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_arithmetic_v<T>;
}

// The keys of one record's table.
template <class R>
void add_keys(std::vector<KeyedField>& out, std::string_view section, std::size_t section_index, bool instance) {
    const auto fields = RecordTable<R>::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field<R>& f = fields[i];
        // The slot holds a pointer to a member of one of several types. The lambda is compiled
        // once for each, and T is the type of the member it points at; lists and records add no
        // key.
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(std::declval<R&>().*m)>;
                if constexpr (is_scalar_field<T>()) {
                    // A row may give two keys, one or none. Two keys make two entries that share
                    // one field_index and so reach the same member.
                    for (std::string_view key : {f.ui.first, f.ui.second}) {
                        if (key.empty()) continue;
                        out.push_back(KeyedField{key, section, f.key, kind_of<T>(), f.def,
                                                 std::is_same_v<T, std::uint32_t>, instance, section_index, i});
                    }
                }
            },
            f.slot);
    }
}

std::vector<KeyedField> build_keys() {
    std::vector<KeyedField> out;
    const auto sections = RecordTable<LumoxSettings>::fields();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // Visiting the slot recovers the section's record type, which selects the table to walk.
        // The index s is stored in each entry so that keyed_value can find the section again.
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(std::declval<LumoxSettings&>().*m)>;
                if constexpr (RecordTable<T>::is_record) {
                    add_keys<T>(out, sections[s].key, s, false);
                    // The editor's keys of the selected clock widget belong
                    // to the widgets section.
                    if constexpr (std::is_same_v<T, WidgetSettings>)
                        add_keys<ClockInstanceSettings>(out, sections[s].key, s, true);
                }
            },
            sections[s].slot);
    }
    return out;
}

template <class R>
KeyedValue value_of(const R& rec, std::size_t field_index) {
    // Stays false when the field is a list or a record. Numbers widen to double, which holds every
    // 32-bit integer and float exactly.
    KeyedValue out = false;
    std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(rec.*m)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) out = rec.*m;
            else if constexpr (std::is_arithmetic_v<T>) out = static_cast<double>(rec.*m);
        },
        RecordTable<R>::fields()[field_index].slot);
    return out;
}

[[noreturn]] void unknown_key(std::string_view key) {
    // The precision argument is needed because a string_view need not end in a NUL.
    std::fprintf(stderr, "no settings field has the key \"%.*s\"\n", static_cast<int>(key.size()), key.data());
    std::abort();
}

const KeyedField& known(std::string_view key) {
    const KeyedField* f = find_keyed_field(key);
    if (!f) unknown_key(key);
    return *f;
}

}  // namespace

std::span<const KeyedField> keyed_fields() {
    // Built once, on the first call, and not changed afterwards, so the pointers and spans handed
    // out from it stay valid.
    static const std::vector<KeyedField> keys = build_keys();
    return keys;
}

std::span<const char* const> key_names(KeyKind kind) {
    // Indexed by the value of KeyKind (flag 0, number 1, text 2), so a new kind needs a larger
    // array. Taking key.data() as a C string relies on the keys being NUL-terminated literals.
    static const std::array<std::vector<const char*>, 3> names = [] {
        std::array<std::vector<const char*>, 3> out;
        for (const KeyedField& f : keyed_fields()) out[static_cast<std::size_t>(f.kind)].push_back(f.key.data());
        return out;
    }();
    return names[static_cast<std::size_t>(kind)];
}

const KeyedField* find_keyed_field(std::string_view key) {
    // The first match wins, so a key must be unique across all the tables.
    for (const KeyedField& f : keyed_fields())
        if (f.key == key) return &f;
    return nullptr;
}

const KeyedField* find_keyed_field(std::string_view key, KeyKind kind) {
    const KeyedField* f = find_keyed_field(key);
    return f && f->kind == kind ? f : nullptr;
}

KeyedValue keyed_value(const LumoxSettings& s, const KeyedField& f) {
    // This must come first: a clock widget key carries the section_index of widgets, but its
    // field_index counts in the ClockInstanceSettings table.
    if (f.clock_instance) return value_of(clock_instance_or_default(s.widgets, 0), f.field_index);
    KeyedValue out = false;
    std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(s.*m)>;
            if constexpr (RecordTable<T>::is_record && !std::is_same_v<T, LumoxSettings>)
                out = value_of(s.*m, f.field_index);
        },
        RecordTable<LumoxSettings>::fields()[f.section_index].slot);
    return out;
}

bool flag_default(std::string_view key) {
    const KeyedField& f = known(key);
    // A key that exists but whose default is not a bool ends the program just as an unknown one
    // does.
    if (const bool* v = std::get_if<bool>(&f.def)) return *v;
    unknown_key(key);
}

double number_default(std::string_view key) {
    const KeyedField& f = known(key);
    double out = 0;
    bool found = false;
    std::visit(
        [&](auto v) {
            using T = decltype(v);
            // bool is an arithmetic type too; without the exclusion a flag's default would pass as
            // 0 or 1.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                out = static_cast<double>(v);
                found = true;
            }
        },
        f.def);
    // A separate flag is needed because 0 is a valid default.
    if (!found) unknown_key(key);
    return out;
}

std::string_view text_default(std::string_view key) {
    const KeyedField& f = known(key);
    if (const std::string_view* v = std::get_if<std::string_view>(&f.def)) return *v;
    unknown_key(key);
}

// Takes only clock_instance keys, since field_index is looked up in the clock widget's table. A
// value of another type than the field's leaves c unchanged.
void set_instance_field(ClockInstanceSettings& c, const KeyedField& f, const KeyedValue& value) {
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(c.*m)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                if (const T* v = std::get_if<T>(&value)) c.*m = *v;
            } else if constexpr (std::is_arithmetic_v<T>) {
                // The cast to an integer field drops the fraction (2.9 becomes 2), and the number
                // must lie within the range of T.
                if (const double* v = std::get_if<double>(&value)) c.*m = static_cast<T>(*v);
            }
        },
        RecordTable<ClockInstanceSettings>::fields()[f.field_index].slot);
}

std::string property_name_of(std::string_view key) {
    std::string name(key);
    // Only the spelling changes and no table is consulted, so "tab-home" gives "tab_home" and an
    // unknown key is converted as well.
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

}  // namespace lumox::settings
