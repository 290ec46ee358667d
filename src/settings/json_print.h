#pragma once
// Writing documents as settings.json holds them. nlohmann's dump differs in
// the float form (1e+16, not 1e16), so the pretty form is written here:
// two blanks per level, one member or element per line, keys in byte order,
// "{}" and "[]" when empty, floats in the shortest form that reads back to
// the same 64-bit value (".0" after whole values, exponent form beyond 16
// digits or below 1e-5), no line end after the last brace.
#include <string>

#include "settings/json_text.h"

namespace lumox::settings {

std::string pretty_json(const Document& doc);

// A float written as a JSON number: 1.0, 0.85, 1e16, 1.5e-7.
std::string json_float_text(double value);

// The number rule of writes: a whole value within the 64-bit signed range is
// an integer, any other finite value a float, a non-finite value null.
Document number_value(double value);

// The shortest decimal digits that read back to value: value = 0.DIGITS x 10^point.
struct ShortestDigits {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros ("0" for zero)
    long point = 0;
};
ShortestDigits shortest_digits(double value);

}  // namespace lumox::settings
