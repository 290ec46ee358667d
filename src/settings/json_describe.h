#pragma once
// The wording of reading errors: what stood in the JSON ("integer `5`",
// "string \"abc\"", "floating point `150.0`", "boolean `true`", "null",
// "sequence", "map") and what was expected.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/json_text.h"

namespace lumox::settings::describe {

// A text in double quotes with quote, backslash, control and other invisible
// characters escaped (\", \\, \n, \r, \t, \0, \u{1b}).
std::string quoted(std::string_view text);

// A float as error messages show it: positional digits, never an exponent,
// at least one decimal (100.0, 0.0000001, -0.0).
std::string float_text(double value);

std::string unsigned_integer(std::uint64_t v);
std::string signed_integer(std::int64_t v);
std::string floating(double v);
std::string string(std::string_view s);
std::string boolean(bool b);
std::string number(const json_text::Number& n);
// What a document value is, in the same words.
std::string value(const Document& v);

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);

}  // namespace lumox::settings::describe
