/*
 * Text is turned into the escaped forms of URLs, form bodies and HTML here, and query values are
 * turned back. encode_form runs percent_encode over both sides of each pair. query_param works the
 * other way and cuts out the raw piece before decoding it, so an escaped "&" or "=" inside a value
 * cannot split it. The functions share no state.
 */
#include "services/url_encoding.h"

#include <QString>

namespace lumox::services {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode_query_value(std::string_view raw) {
    std::string bytes;
    bytes.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+') {
            bytes.push_back(' ');
        } else if (c == '%') {
            const char high = i + 1 < raw.size() ? raw[i + 1] : '0';
            const char low = i + 2 < raw.size() ? raw[i + 2] : '0';
            const int h = hex_value(high), l = hex_value(low);
            // Both digits must be valid: "%41" gives 4 * 16 + 1 = 65, the letter A, while "%4" at
            // the very end borrows "0" as its low digit and gives 0x40, "@".
            bytes.push_back(h >= 0 && l >= 0 ? static_cast<char>(h * 16 + l) : '%');
            i += 2;
        } else {
            bytes.push_back(c);
        }
    }
    // UTF-8 is decoded only after the loop, because one character can span several escapes, as
    // "%C3%A9" does.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

}  // namespace

std::string percent_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative without this cast, and c >> 4
        // would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string encode_form(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out.push_back('&');
        out += percent_encode(key);
        out.push_back('=');
        out += percent_encode(value);
    }
    return out;
}

std::optional<std::string> query_param(std::string_view query, std::string_view key) {
    std::size_t begin = 0;
    // begin may equal the size, so the empty piece after a closing "&" is still looked at;
    // reaching the end sets begin to size + 1, which stops the loop.
    while (begin <= query.size()) {
        std::size_t end = query.find('&', begin);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(begin, end - begin);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos && piece.substr(0, equals) == key)
            return decode_query_value(piece.substr(equals + 1));
        begin = end + 1;
    }
    return std::nullopt;
}

// The input is walked once, so the ampersands that the replacements bring in are not escaped
// again.
std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace lumox::services
