#include "util/log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "util/utf8.h"

namespace lumox {
namespace {

std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}

// The characters that reorder the text around them when a terminal or
// viewer shows it (U+061C, U+200E/F, U+202A-E, U+2066-9): a quoted name
// could make a line read other than it is.
std::size_t bidi_control_at(std::string_view s, std::size_t i) {
    auto at = [&](std::string_view seq) { return s.substr(i, seq.size()) == seq; };
    if (at("\xD8\x9C")) return 2;
    if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2) {
        const auto b = static_cast<unsigned char>(s[i + 1]), c = static_cast<unsigned char>(s[i + 2]);
        if (b == 0x80 && (c == 0x8E || c == 0x8F || (c >= 0xAA && c <= 0xAE))) return 3;
        if (b == 0x81 && c >= 0xA6 && c <= 0xA9) return 3;
    }
    return 0;
}

// Each bidirectional control as \uXXXX.
std::string without_bidi_controls(std::string text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = bidi_control_at(text, i);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        const char32_t code = n == 2 ? 0x061C
                                     : ((static_cast<unsigned char>(text[i]) & 0x0F) << 12) |
                                           ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                           (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 15];
        i += n;
    }
    return out;
}

// A control character in the text (a line break above all) is written as
// \xNN and a bidirectional control as \uXXXX: whatever a log line quotes, it
// stays one line that reads as it is. A line longer than kMaxLogLineBytes
// is cut there (between characters), saying how much was left out.
void write_line(std::FILE* stream, std::string_view line) {
    std::string buffer = without_bidi_controls(one_line(line));
    if (buffer.size() > kMaxLogLineBytes) {
        const std::size_t kept = utf8_prefix(buffer, kMaxLogLineBytes).size();
        const std::size_t left = buffer.size() - kept;
        buffer.resize(kept);
        buffer += " ... (" + std::to_string(left) + " more bytes left out)";
    }
    buffer.push_back('\n');
    std::lock_guard lock(log_mutex());
    std::fwrite(buffer.data(), 1, buffer.size(), stream);
    std::fflush(stream);
}

}  // namespace

void log_line(std::string_view line) { write_line(stdout, line); }
void log_error(std::string_view line) { write_line(stderr, line); }

}  // namespace lumox
