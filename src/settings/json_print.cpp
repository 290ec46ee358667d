/*
 * Turns a document into the text of settings.json and doubles into decimal digits. pretty_json
 * walks the tree through write_value, which recurses into members and elements and passes strings
 * to write_string and finite floats to json_float_text. shortest_digits supplies sign, digits and
 * decimal point, and json_float_text decides how to lay them out. number_value chooses the
 * document type for a double before it is stored.
 */
#include "settings/json_print.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace lumox::settings {
namespace {

void write_string(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
            }
            ++i;
            continue;
        }
        // Non-ASCII stands as UTF-8. A text that is not valid UTF-8 (a file
        // name from elsewhere, say) gets U+FFFD for each bad byte, so the
        // file always reads back as UTF-8 at the next start.
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        std::uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; valid && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid) {
            // Rejects overlong forms, surrogates and values above 0x10FFFF. C0 80 decodes to 0,
            // below 0x80, so each of its two bytes becomes U+FFFD.
            valid = (len == 2 && cp >= 0x80) || (len == 3 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ||
                    (len == 4 && cp >= 0x10000 && cp <= 0x10FFFF);
        }
        if (valid) {
            out.append(s, i, static_cast<std::size_t>(len));
            i += static_cast<std::size_t>(len);
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so that a good character right after a bad lead byte is
            // still kept.
            ++i;
        }
    }
    out.push_back('"');
}

// indent is the indentation of the line that holds the opening bracket. The value's first line is
// not indented here, because the caller has already written up to it.
void write_value(std::string& out, const Document& v, int indent) {
    switch (v.type()) {
    case Document::value_t::object: {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out.append(static_cast<std::size_t>(indent + 2), ' ');
            write_string(out, it.key());
            out += ": ";
            write_value(out, it.value(), indent + 2);
        }
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
        out += '}';
        return;
    }
    case Document::value_t::array: {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ",\n";
            first = false;
            out.append(static_cast<std::size_t>(indent + 2), ' ');
            write_value(out, element, indent + 2);
        }
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
        out += ']';
        return;
    }
    case Document::value_t::string: write_string(out, v.get_ref<const std::string&>()); return;
    case Document::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
    case Document::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); return;
    case Document::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); return;
    case Document::value_t::number_float: {
        double d = v.get<double>();
        // JSON has no form for NaN or infinity, so they become null.
        out += std::isfinite(d) ? json_float_text(d) : "null";
        return;
    }
    default:
        // A number kept as the text it was read from goes back as it came.
        if (const auto text = number_text_of(v)) {
            out += *text;
            return;
        }
        out += "null";
        return;
    }
}

}  // namespace

ShortestDigits shortest_digits(double value) {
    ShortestDigits d;
    d.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    // Zero gets its digits and point by hand; its sign was taken with signbit above, so -0.0 keeps
    // it.
    if (magnitude == 0) {
        d.digits.assign(1, '0');
        d.point = 1;
        return d;
    }
    char buf[64];
    // 1500 prints as 1.5e+03: the digits are 15, the exponent is 3 and the point 4, as in 0.15 x
    // 10^4.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));  // d.ddde±XX, shortest round trip
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // std::from_chars does not accept a leading plus, so it is skipped; a minus is left to be
    // read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    for (char c : mantissa)
        if (c != '.') d.digits.push_back(c);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    d.point = exponent + 1;
    return d;
}

std::string json_float_text(double value) {
    ShortestDigits d = shortest_digits(value);
    std::string out = d.negative ? "-" : "";
    if (d.digits == "0") return out + "0.0";
    long n = static_cast<long>(d.digits.size());
    long kk = d.point;  // position of the decimal point
    long k = kk - n;    // value = DIGITS x 10^k
    if (k >= 0 && kk <= 16) {
        // 1e15 has digits 1 and kk 16 and is written in full; 1e16 has kk 17 and takes the
        // exponent form.
        out += d.digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += d.digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += d.digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        // 1e-5 has kk -4 and gives 0.00001, while 1e-6 has kk -5 and takes the exponent form.
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += d.digits;
    } else {
        out += d.digits[0];
        if (n > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        out += 'e';
        // One digit stands before the point, so the exponent is one less than kk: 1.5e-7 has kk -6
        // and prints -7.
        out += std::to_string(kk - 1);
    }
    return out;
}

Document number_value(double value) {
    if (!std::isfinite(value)) return nullptr;
    constexpr double two63 = 9223372036854775808.0;
    // The upper bound is strict because 2^63 does not fit std::int64_t, while -2^63 does. The
    // range must be tested before the cast, which is undefined outside it.
    if (std::trunc(value) == value && value >= -two63 && value < two63) {
        auto whole = static_cast<std::int64_t>(value);
        // Whole values from zero up become unsigned, the type parse_value gives such integers too;
        // -0.0 becomes 0.
        if (whole >= 0) return static_cast<std::uint64_t>(whole);
        return whole;
    }
    return value;
}

std::string pretty_json(const Document& doc) {
    std::string out;
    write_value(out, doc, 0);
    return out;
}

}  // namespace lumox::settings
