/*
 * Reads a colour setting digit by digit into one number and falls back to opaque white at the
 * first thing it cannot read.
 */
#include "util/color.h"

namespace lumox {

RgbColor parse_hex_color(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '#') ++i;
    if (i < text.size() && text[i] == '+') ++i;
    if (i == text.size()) return {};
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return {};
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFu) return {};
    }
    return RgbColor{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value), 255};
}

}  // namespace lumox
