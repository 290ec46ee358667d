/*
 * Builds the phrases of reading errors: helpers name a kind of value with its content, and
 * invalid_type and invalid_value put such a phrase beside what was expected. Parsed numbers and
 * document values go through the same helpers, so both get the same wording. Texts pass through
 * quoted, which makes invisible characters readable, and finite floats are laid out by float_text
 * from the digits of shortest_digits, without an exponent.
 */
#include "settings/json_describe.h"

#include <cmath>
#include <cstdio>

#include "settings/json_print.h"

namespace lumox::settings::describe {
namespace {

// Decodes one UTF-8 sequence at s[i] (valid input assumed; a stray byte is
// taken as itself).
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. For C3 A9, extra is 1, cp starts as 3 and becomes
    // (3 << 6) | 0x29 = 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    ++i;
    // The bound on i ends a sequence that is cut off by the end of the text.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Characters shown as \u{..}: control characters, combining marks and the
// invisible format characters (an approximation of "not printable").
bool invisible(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || (cp >= 0x300 && cp <= 0x36F) ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) ||
           cp == 0xFEFF;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        std::uint32_t cp = next_code_point(text, i);
        // Each continue goes on with the while loop, so a character escaped here skips the output
        // below.
        switch (cp) {
        case 0: out += "\\0"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        case '\n': out += "\\n"; continue;
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        default: break;
        }
        if (invisible(cp)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(cp));
            out += buf;
        } else {
            // Copies the original bytes, not a new encoding of cp.
            out.append(text.substr(start, i - start));
        }
    }
    out += '"';
    return out;
}

std::string float_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    ShortestDigits d = shortest_digits(value);
    std::string out = d.negative ? "-" : "";
    // value = 0.<digits> x 10^point
    long point = d.point;
    long n = static_cast<long>(d.digits.size());
    if (point <= 0) {
        // 1e-7 has digits 1 and point -6, which gives "0.", six zeros and 1.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += d.digits;
    } else if (point >= n) {
        // 150 has digits 15 and point 3, so one zero fills the gap up to the point: 150.0. Zero
        // has digits 0 and point 1 and comes here too, as 0.0.
        out += d.digits;
        out.append(static_cast<std::size_t>(point - n), '0');
        out += ".0";
    } else {
        // 12.5 has digits 125 and point 2, so two digits stand before the point.
        out += d.digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += d.digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string unsigned_integer(std::uint64_t v) { return "integer `" + std::to_string(v) + "`"; }
std::string signed_integer(std::int64_t v) { return "integer `" + std::to_string(v) + "`"; }
std::string floating(double v) { return "floating point `" + float_text(v) + "`"; }
std::string string(std::string_view s) { return "string " + quoted(s); }
std::string boolean(bool b) { return b ? "boolean `true`" : "boolean `false`"; }

std::string number(const json_text::Number& n) {
    switch (n.kind) {
    case json_text::Number::Unsigned: return unsigned_integer(n.u);
    case json_text::Number::Signed: return signed_integer(n.i);
    case json_text::Number::Float: break;
    }
    return floating(n.f);
}

std::string value(const Document& v) {
    switch (v.type()) {
    case Document::value_t::boolean: return boolean(v.get<bool>());
    case Document::value_t::number_unsigned: return unsigned_integer(v.get<std::uint64_t>());
    case Document::value_t::number_integer: return signed_integer(v.get<std::int64_t>());
    case Document::value_t::number_float: return floating(v.get<double>());
    case Document::value_t::string: return string(v.get_ref<const std::string&>());
    case Document::value_t::array: return "sequence";
    case Document::value_t::object: return "map";
    case Document::value_t::binary:
        // A number kept as text is described by the value it reads as: 0.1000000000000000000001
        // shows as floating point 0.1.
        if (const auto n = document_number(v)) return number(*n);
        return "null";
    default: return "null";
    }
}

std::string invalid_type(std::string_view found, std::string_view expected) {
    return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
    return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}

}  // namespace lumox::settings::describe
