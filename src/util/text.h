#pragma once
// Byte-wise text helpers for ASCII-structured input (file names, addresses,
// tokens, times): the C library's isspace/tolower follow the locale Qt sets
// from the user's environment, and in a single-byte locale they would change
// bytes of UTF-8 text. Other bytes are left alone.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumox {

// Space, tab, line feed, carriage return, vertical tab, form feed.
constexpr bool is_ascii_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// s without the ASCII blanks at both ends.
constexpr std::string_view trim_ascii(std::string_view s) {
    while (!s.empty() && is_ascii_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_ascii_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Empty or only ASCII blanks.
constexpr bool is_blank(std::string_view s) { return trim_ascii(s).empty(); }

// a and b alike but for the case of ASCII letters.
constexpr bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// s begins with prefix but for the case of ASCII letters.
constexpr bool ascii_istarts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && ascii_iequal(s.substr(0, prefix.size()), prefix);
}

std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);

}  // namespace lumox
