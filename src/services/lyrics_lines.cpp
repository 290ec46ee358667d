#include "services/lyrics_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "util/utf8.h"

namespace lumox::services {
namespace {

// One code point of UTF-8 text starting at `at`, with its length in bytes;
// a byte that starts no valid sequence counts as a code point of its own
// that matches nothing below.
struct CodePoint {
    char32_t value;
    std::size_t length;
};

CodePoint decode_at(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return {b0, 1};
    const std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > s.size()) return {0xFFFD, 1};
    char32_t value = b0 & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return {value, length};
}

// The start of the code point that ends just before `end`.
std::size_t code_point_before(std::string_view s, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return decode_at(s, start).length == end - start ? start : end - 1;
}

// Unicode's White_Space property.
bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Signs that fill a line without being words.
bool is_filler(char32_t c) {
    return c == U'-' || c == U'.' || c == U'_' || c == 0x2014 || c == 0x2022 || c == 0x2026 || c == 0x00B7 ||
           c == 0x266A || c == 0x266B || c == 0x266C;
}

std::string_view trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        const CodePoint c = decode_at(s, begin);
        if (!is_white_space(c.value)) break;
        begin += c.length;
    }
    std::size_t end = s.size();
    while (end > begin) {
        const std::size_t start = code_point_before(s, end);
        if (!is_white_space(decode_at(s, start).value)) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

// Calls fn(line) for each line of the text, without its line feed and a
// carriage return before it.
template <class Fn>
void for_each_line(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
}

// A decimal number with nothing around it (one leading "+" allowed);
// nothing for infinities and not-a-number.
std::optional<double> decimal(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "m:s" in seconds; exactly two numbers.
std::optional<double> tag_time(std::string_view tag) {
    const std::size_t colon = tag.find(':');
    if (colon == std::string_view::npos || tag.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
    const auto minutes = decimal(tag.substr(0, colon));
    const auto seconds = decimal(tag.substr(colon + 1));
    if (!minutes || !seconds) return std::nullopt;
    return *minutes * 60 + *seconds;
}

// "offset:+500" in milliseconds.
std::optional<double> tag_offset_ms(std::string_view tag) {
    constexpr std::string_view name = "offset:";
    if (tag.size() <= name.size() || !equals_ignoring_ascii_case(tag.substr(0, name.size()), name))
        return std::nullopt;
    return decimal(trim(tag.substr(name.size())));
}

// Orders the lines by time (equal times keep their order) and keeps the
// first kMaxLyricLines.
void keep_earliest(LyricLines& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const LyricLine& a, const LyricLine& b) { return a.time < b.time; });
    if (lines.size() > kMaxLyricLines) lines.resize(kMaxLyricLines);
}

}  // namespace

bool is_lyric_text(std::string_view text) {
    const std::string_view t = trim(text);
    if (t.empty()) return false;
    bool only_fillers = true;
    for (std::size_t at = 0; at < t.size() && only_fillers;) {
        const CodePoint c = decode_at(t, at);
        only_fillers = is_white_space(c.value) || is_filler(c.value);
        at += c.length;
    }
    if (only_fillers) return false;
    return !equals_ignoring_ascii_case(t, "instrumental") && !equals_ignoring_ascii_case(t, "music") &&
           !equals_ignoring_ascii_case(t, "musical interlude");
}

LyricLines synced_lyrics_lines(std::string_view lrc) {
    LyricLines lines;
    double offset_ms = 0;
    std::vector<double> times;
    for_each_line(lrc, [&](std::string_view raw) {
        std::string_view rest = trim(raw);
        times.clear();
        // The leading run of time tags; the text follows the last of them.
        while (!rest.empty() && rest.front() == '[') {
            const std::size_t close = rest.find(']');
            if (close == std::string_view::npos) break;
            const std::string_view tag = rest.substr(1, close - 1);
            if (const auto time = tag_time(tag)) {
                times.push_back(*time);
            } else {
                if (times.empty()) {
                    if (const auto offset = tag_offset_ms(tag)) offset_ms = *offset;
                }
                break;
            }
            rest.remove_prefix(close + 1);
        }
        if (times.empty()) return;
        const std::string_view text = trim(rest);
        if (!is_lyric_text(text)) return;
        const std::string kept = capped_outside_text(text);
        for (const double time : times) {
            lines.push_back({time, kept});
            // Only the earliest lines stay: whenever twice the cap is held,
            // the later half goes (a line dropped here has kMaxLyricLines
            // earlier ones before it, whatever the rest of the text holds).
            if (lines.size() >= 2 * kMaxLyricLines) keep_earliest(lines);
        }
    });
    if (offset_ms != 0)
        for (LyricLine& line : lines) line.time -= offset_ms / 1000.0;
    keep_earliest(lines);
    return lines;
}

LyricLines plain_lyrics_lines(std::string_view text) {
    LyricLines lines;
    for_each_line(text, [&](std::string_view raw) {
        const std::string_view line = trim(raw);
        if (lines.size() >= kMaxLyricLines || !is_lyric_text(line)) return;
        lines.push_back({static_cast<double>(lines.size()) * 5.0, capped_outside_text(line)});
    });
    return lines;
}

}  // namespace lumox::services
