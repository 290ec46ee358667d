#pragma once
// The settings window's keys ("auto-hide", "tab-home", "widgets-opacity"),
// found from the field tables (the rows of fields.h), which give each field
// its keys beside its JSON key and default. A key names one field of one section, or
// one field of a clock widget (the Widget Studio's editor: that key changes
// the selected clock widget).
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/field_table.h"

namespace lumox::settings {

// What the three setting handlers take: a switch, a number, a text.
enum class KeyKind { flag, number, text };

// A value as read from a record for one key.
using KeyedValue = std::variant<bool, double, std::string>;

struct KeyedField {
    // A string literal of the field tables: key.data() ends in a NUL.
    std::string_view key;      // "auto-hide"
    std::string_view section;  // "appearance"
    std::string_view field;    // "auto_hide"
    KeyKind kind;
    FieldDefault def;
    // The field reads only whole numbers of 0 or more (a u32).
    bool whole_unsigned = false;
    // A field of ClockInstanceSettings (the selected clock widget's).
    bool clock_instance = false;
    // Where the field is: its section's place in the root table and its own
    // place in the section's table (in the clock widget's for a
    // clock_instance key).
    std::size_t section_index = 0;
    std::size_t field_index = 0;
};

// Every key, in the order of the tables (sections, then the clock widget).
std::span<const KeyedField> keyed_fields();

// The keys of one kind as C strings, in the same order (what the setting
// handlers list).
std::span<const char* const> key_names(KeyKind kind);

// The field of a key; null when no table names it.
const KeyedField* find_keyed_field(std::string_view key);
// The same only when the key is of that kind.
const KeyedField* find_keyed_field(std::string_view key, KeyKind kind);

// The value of a section key's field in s (a clock widget key reads the
// section's first instance, or its default).
KeyedValue keyed_value(const LumoxSettings& s, const KeyedField& f);

// The table default of a key; a key no table names ends the program with
// its name (a misspelt key in a window's property list).
bool flag_default(std::string_view key);
double number_default(std::string_view key);
std::string_view text_default(std::string_view key);

// Sets the clock widget field of key f (a clock_instance key) to value.
void set_instance_field(ClockInstanceSettings& c, const KeyedField& f, const KeyedValue& value);

// "auto-hide" -> "auto_hide": the settings window property that shows a
// key, where its name follows from the key.
std::string property_name_of(std::string_view key);

}  // namespace lumox::settings
