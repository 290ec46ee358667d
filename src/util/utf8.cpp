/*
 * Validates UTF-8 by decoding it, cuts text at character boundaries, and escapes control
 * characters; cutting only looks at byte patterns and does not validate.
 */
#include "util/utf8.h"

#include <cstdint>

namespace lumox {

std::size_t first_invalid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's high bits give the length; a stray continuation byte gives 0.
        const int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return i;
        std::uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The decoded value exposes what the bit patterns allow: C0 80 decodes to 0, too small for
        // two bytes, and ED A0 80 to the surrogate D800.
        const bool ok = (len == 2 && cp >= 0x80) || (len == 3 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ||
                        (len == 4 && cp >= 0x10000 && cp <= 0x10FFFF);
        if (!ok) return i;
        i += static_cast<std::size_t>(len);
    }
    return std::string_view::npos;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // text[end] is the first byte left out, and exists because the text is longer than max_bytes.
    // For "a€" (61 E2 82 AC) and a limit of 3, end backs from 3 to 1, leaving "a".
    std::size_t end = max_bytes;
    // Back over continuation bytes to the start of the character that the
    // cut would split; that character is left out whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string capped_outside_text(std::string_view text) { return std::string(utf8_prefix(text, kMaxOutsideTextBytes)); }

std::string one_line(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up do not compare as negative and get escaped.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace lumox
