/*
 * Reads JSON text through a Cursor and turns it into documents, with errors that carry line and
 * column. Two paths share the cursor: parse_value builds a document, while ignore_value checks and
 * skips a value without building it. Both take strings through scan_str, numbers through
 * parse_number and nesting through enter_nested, which keeps them in step. Errors leave as a
 * thrown Failure, which parse_document turns into an empty result. A float whose text the double
 * does not match exactly is kept as that text in a binary value, and document_number and
 * document_double read it back.
 */
#include "settings/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "settings/json_describe.h"
#include "settings/json_print.h"
#include "util/utf8.h"

namespace lumox::settings {
namespace json_text {
namespace {

bool is_ws(int c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hex digit; hex_escape turns that into its error.
int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Chooses the length by range, so U+00E9 becomes the two bytes C3 A9. parse_escape combines or
// refuses surrogates before it calls, so none reaches the three-byte form.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Whether the float value read from digits (a number's text without its
// sign) is the very number the text gives: its shortest digits, as writes
// print it, denote the same decimal value. 1.50, 1e2 and 0.1 are; a 30-digit
// integer, 0.1000000000000000000001 and 1e-400 (read as zero) are not.
bool float_is_exact(std::string_view digits, double value) {
    const std::size_t e_at = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, e_at);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    std::string significant(whole);
    if (point != std::string_view::npos) significant += mantissa.substr(point + 1);
    long exponent = 0;
    constexpr long kCap = 100000;
    if (e_at != std::string_view::npos) {
        std::size_t k = e_at + 1;
        bool negative = false;
        if (digits[k] == '+' || digits[k] == '-') negative = digits[k++] == '-';
        // Growth stops once kCap is reached, so the value stays below 1000000 and cannot overflow,
        // however many digits the exponent has.
        for (; k < digits.size(); ++k)
            if (exponent < kCap) exponent = exponent * 10 + (digits[k] - '0');
        if (negative) exponent = -exponent;
    }
    // value = 0.SIGNIFICANT x 10^(whole digits + exponent), as ShortestDigits.
    long place = static_cast<long>(whole.size()) + exponent;
    const std::size_t lead = significant.find_first_not_of('0');
    if (lead == std::string::npos) return value == 0;  // a zero, whatever its form
    // For 0.05 the digits are 005 and place is 1; dropping two leading zeros leaves 5 and place
    // -1, which is what shortest_digits gives for 0.05.
    place -= static_cast<long>(lead);
    significant.erase(0, lead);
    significant.erase(significant.find_last_not_of('0') + 1);
    // An exponent this large may have been cut short above, so it cannot be compared; the number
    // counts as not exact.
    if (exponent >= kCap || exponent <= -kCap) return false;
    const ShortestDigits shortest = shortest_digits(value);
    // The sign is not compared, as digits come without it. For 1e-400 the value is 0, whose digits
    // 0 differ from 1.
    return shortest.digits == significant && shortest.point == place;
}

}  // namespace

std::pair<std::size_t, std::size_t> Cursor::position_of(std::size_t index) const {
    std::size_t line = 1, column = 0;
    for (std::size_t k = 0; k < index && k < text_.size(); ++k) {
        if (text_[k] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return {line, column};
}

ReadError Cursor::error_here(std::string description) const {
    auto [line, column] = position_of(i_);
    return ReadError{std::move(description), line, column};
}

// Places the error after the last character consumed, which is why callers often step over a bad
// character before they call this.
void Cursor::fail_here(std::string description) const { throw Failure{error_here(std::move(description))}; }

// Counts the character under the cursor as if it had been consumed; at the end of the text the
// position stays at the end.
void Cursor::fail_at_peek(std::string description) const {
    auto [line, column] = position_of(std::min(text_.size(), i_ + 1));
    throw Failure{ReadError{std::move(description), line, column}};
}

int Cursor::skip_ws() {
    while (i_ < text_.size() && is_ws(static_cast<unsigned char>(text_[i_]))) ++i_;
    return peek();
}

// The caller has eaten the first letter, so null arrives as "ull". Each character is consumed
// before it is compared, so the error position includes the wrong one.
void Cursor::parse_ident(std::string_view rest) {
    for (char expected : rest) {
        if (i_ >= text_.size()) fail_here("EOF while parsing a value");
        char next = text_[i_++];
        if (next != expected) fail_here("expected ident");
    }
}

std::uint16_t Cursor::hex_escape() {
    // With fewer than four characters left the error stands at the end of the text, even if one of
    // them is no hex digit.
    if (text_.size() < i_ + 4) {
        i_ = text_.size();
        fail_here("EOF while parsing a string");
    }
    std::uint16_t n = 0;
    for (int k = 0; k < 4; ++k) {
        int v = hex_value(static_cast<unsigned char>(text_[i_]));
        ++i_;
        if (v < 0) fail_here("invalid escape");
        // Four digits fill the 16 bits exactly: 00e9 gives 0xE9.
        n = static_cast<std::uint16_t>((n << 4) + v);
    }
    return n;
}

// Called with the backslash consumed. A null out checks the escape without storing it.
void Cursor::parse_escape(std::string* out) {
    if (i_ >= text_.size()) fail_here("EOF while parsing a string");
    char c = text_[i_++];
    // None of the one-letter escapes yields a zero character, so 0 can stand for the u case.
    char plain = 0;
    switch (c) {
    case '"': plain = '"'; break;
    case '\\': plain = '\\'; break;
    case '/': plain = '/'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'n': plain = '\n'; break;
    case 'r': plain = '\r'; break;
    case 't': plain = '\t'; break;
    case 'u': break;
    default: fail_here("invalid escape");
    }
    if (plain) {
        if (out) out->push_back(plain);
        return;
    }
    // Escaped code units are checked whether the string is kept or not: a
    // text that one reader refuses must not pass the other.
    std::uint32_t n = hex_escape();
    if (n >= 0xDC00 && n <= 0xDFFF) fail_here("lone leading surrogate in hex escape");
    if (n < 0xD800 || n > 0xDBFF) {
        if (out) append_utf8(*out, n);
        return;
    }
    // A leading surrogate must be followed by an escaped trailing one.
    if (i_ >= text_.size()) fail_here("EOF while parsing a string");
    if (text_[i_] != '\\') {
        ++i_;
        fail_here("unexpected end of hex escape");
    }
    ++i_;
    if (i_ >= text_.size()) fail_here("EOF while parsing a string");
    if (text_[i_] != 'u') {
        ++i_;
        fail_here("unexpected end of hex escape");
    }
    ++i_;
    std::uint32_t n2 = hex_escape();
    if (n2 < 0xDC00 || n2 > 0xDFFF) fail_here("lone leading surrogate in hex escape");
    // The two halves carry ten bits each: D83D and DE00 give (0x3D << 10) | 0x200 = 0xF600, and
    // adding 0x10000 gives 0x1F600.
    if (out) append_utf8(*out, (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
}

// Called with the opening quote consumed; returns after the closing one. Plain bytes are appended
// in whole runs, and a null out only checks the text.
void Cursor::scan_str(std::string* out) {
    for (;;) {
        std::size_t start = i_;
        while (i_ < text_.size()) {
            unsigned char c = static_cast<unsigned char>(text_[i_]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++i_;
        }
        if (out) out->append(text_.substr(start, i_ - start));
        // Must come before text_[i_] is read, since the loop above may have stopped at the end of
        // the text.
        if (i_ == text_.size()) fail_here("EOF while parsing a string");
        char c = text_[i_];
        if (c == '"') {
            ++i_;
            return;
        }
        if (c == '\\') {
            ++i_;
            parse_escape(out);
            continue;
        }
        // The decoding reader reports the control character one column on.
        if (out) ++i_;
        fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    }
}

std::string Cursor::parse_str() {
    std::string out;
    scan_str(&out);
    return out;
}

void Cursor::ignore_str() { scan_str(nullptr); }

// The caller has consumed a minus sign, if any, and passes positive as false. A whole number that
// fits 64 bits keeps its exact value; a fraction, an exponent or a larger size leads to a double.
Number Cursor::parse_number(bool positive) {
    // Syntax first (with the reader's errors), then the value from the
    // characters checked.
    std::size_t start = i_;
    if (i_ >= text_.size()) fail_here("EOF while parsing a value");
    int first = static_cast<unsigned char>(text_[i_++]);
    bool fits = true;
    std::uint64_t significand = 0;
    if (first == '0') {
        if (is_digit(peek())) fail_at_peek("invalid number");
    } else if (first >= '1' && first <= '9') {
        significand = static_cast<std::uint64_t>(first - '0');
        while (is_digit(peek())) {
            std::uint64_t digit = static_cast<std::uint64_t>(peek() - '0');
            // Tested before multiplying, so that nothing wraps: after 1844674407370955161 a 5
            // still fits and gives 2^64 - 1, a 6 does not. The remaining digits are consumed
            // either way.
            if (fits && significand > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) fits = false;
            if (fits) significand = significand * 10 + digit;
            ++i_;
        }
    } else {
        fail_here("invalid number");
    }
    bool is_float = !fits;
    if (peek() == '.') {
        is_float = true;
        ++i_;
        bool digit = false;
        while (is_digit(peek())) {
            ++i_;
            digit = true;
        }
        if (!digit) {
            if (peek() < 0) fail_at_peek("EOF while parsing a value");
            fail_at_peek("invalid number");
        }
    }
    if (peek() == 'e' || peek() == 'E') {
        is_float = true;
        ++i_;
        if (peek() == '+' || peek() == '-') ++i_;
        if (i_ >= text_.size()) fail_here("EOF while parsing a value");
        if (!is_digit(static_cast<unsigned char>(text_[i_++]))) fail_here("invalid number");
        while (is_digit(peek())) ++i_;
    }
    Number n;
    if (!is_float) {
        if (positive) {
            n.kind = Number::Unsigned;
            n.u = significand;
        } else if (significand >= 1 && significand <= (std::uint64_t{1} << 63)) {
            n.kind = Number::Signed;
            // Negating in unsigned arithmetic also covers 2^63, whose negative fits std::int64_t
            // although 2^63 itself does not.
            n.i = static_cast<std::int64_t>(0 - significand);
        } else {
            // "-0", and negative integers beyond 64 bits, are floats.
            n.kind = Number::Float;
            n.f = -static_cast<double>(significand);
        }
        return n;
    }
    std::string_view digits = text_.substr(start, i_ - start);
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large is an error; too small becomes zero. Which one: the
        // decimal magnitude of the leading digit plus the exponent.
        std::size_t e_at = digits.find_first_of("eE");
        std::string_view mantissa = digits.substr(0, e_at);
        std::size_t point = mantissa.find('.');
        std::string_view whole = mantissa.substr(0, point);
        long magnitude = 0;
        bool seen_nonzero = false;
        std::size_t lead = whole.find_first_not_of('0');
        if (lead != std::string_view::npos) {
            seen_nonzero = true;
            magnitude = static_cast<long>(whole.size() - lead);
        } else if (point != std::string_view::npos) {
            std::string_view frac = mantissa.substr(point + 1);
            std::size_t nz = frac.find_first_not_of('0');
            if (nz != std::string_view::npos) {
                seen_nonzero = true;
                magnitude = -static_cast<long>(nz);
            }
        }
        long exponent = 0;
        if (e_at != std::string_view::npos) {
            std::size_t k = e_at + 1;
            bool neg = false;
            if (digits[k] == '+' || digits[k] == '-') neg = digits[k++] == '-';
            for (; k < digits.size(); ++k)
                if (exponent < 100000) exponent = exponent * 10 + (digits[k] - '0');
            if (neg) exponent = -exponent;
        }
        // 1e400 has magnitude 1 and exponent 400, sum 401, and is an error; 0.001e-400 has
        // magnitude -2, sum -402, and becomes zero. Comparing with 0 is enough, since a number
        // outside the range of a double has a sum hundreds away from it.
        if (seen_nonzero && magnitude + exponent > 0) fail_here("number out of range");
        value = 0;
    } else if (std::isinf(value)) {
        fail_here("number out of range");
    }
    n.kind = Number::Float;
    n.f = positive ? value : -value;
    return n;
}

void Cursor::ignore_number() {
    // The skipping reader checks the syntax first; its errors differ slightly
    // from those of parse_number at the end of the text.
    const std::size_t start = i_;
    // At the end of the text c is 0, which is no digit and so ends in "invalid number".
    int c = i_ < text_.size() ? static_cast<unsigned char>(text_[i_++]) : 0;
    if (c == '0') {
        if (is_digit(peek())) fail_at_peek("invalid number");
    } else if (c >= '1' && c <= '9') {
        while (is_digit(peek())) ++i_;
    } else {
        fail_here("invalid number");
    }
    if (peek() == '.') {
        ++i_;
        bool digit = false;
        while (is_digit(peek())) {
            ++i_;
            digit = true;
        }
        if (!digit) fail_at_peek("invalid number");
    }
    if (peek() == 'e' || peek() == 'E') {
        ++i_;
        if (peek() == '+' || peek() == '-') ++i_;
        int d = i_ < text_.size() ? static_cast<unsigned char>(text_[i_++]) : 0;
        if (!is_digit(d)) fail_here("invalid number");
        while (is_digit(peek())) ++i_;
    }
    // Then the range, exactly as a kept number: the syntax is known good, so
    // only "number out of range" can come of it. The sign does not matter.
    i_ = start;
    (void)parse_number(true);
}

void Cursor::ignore_value() {
    // Iterative, with its own stack of brackets; the nesting counts against
    // the same limit as the members around it.
    std::string stack;  // the enclosing '[' and '{'
    for (;;) {
        int peek_c = skip_ws();
        bool opened = false;
        switch (peek_c) {
        case -1: fail_at_peek("EOF while parsing a value");
        case 'n': eat(); parse_ident("ull"); break;
        case 't': eat(); parse_ident("rue"); break;
        case 'f': eat(); parse_ident("alse"); break;
        case '-': eat(); ignore_number(); break;
        case '"': eat(); ignore_str(); break;
        case '[':
        case '{':
            // Counted before the bracket is eaten, so the limit error points at the bracket.
            // leave_nested balances it where the container closes.
            enter_nested();
            stack.push_back(static_cast<char>(peek_c));
            eat();
            opened = true;
            break;
        default:
            if (is_digit(peek_c)) {
                ignore_number();
                break;
            }
            fail_at_peek("expected value");
        }
        if (stack.empty()) return;
        // Right after an opening bracket a comma is refused. In [1,[]] the 1 allows the comma, the
        // inner list closes at once, and accept_comma then turns true because the inner list is
        // itself a finished member.
        bool accept_comma = !opened;
        // Close every container that ends here; stop at the next member.
        for (;;) {
            char frame = stack.back();
            int c = skip_ws();
            if (c == ',' && accept_comma) {
                eat();
                break;
            }
            if ((c == ']' && frame == '[') || (c == '}' && frame == '{')) {
                eat();
                stack.pop_back();
                leave_nested();
                if (stack.empty()) return;
                accept_comma = true;
                continue;
            }
            if (c == -1) fail_at_peek(frame == '[' ? "EOF while parsing a list" : "EOF while parsing an object");
            if (accept_comma) fail_at_peek(frame == '[' ? "expected `,` or `]`" : "expected `,` or `}`");
            // Reached only right after an opening bracket, when the first member follows.
            break;
        }
        // In an object the key and its colon are consumed here, so the next turn of the outer loop
        // starts at the member's value.
        if (stack.back() == '{') {
            int c = skip_ws();
            if (c == -1) fail_at_peek("EOF while parsing an object");
            if (c != '"') fail_at_peek("key must be a string");
            eat();
            ignore_str();
            c = skip_ws();
            if (c == -1) fail_at_peek("EOF while parsing an object");
            if (c != ':') fail_at_peek("expected `:`");
            eat();
        }
    }
}

void Cursor::object_colon() {
    int c = skip_ws();
    if (c == ':') {
        eat();
        return;
    }
    if (c == -1) fail_at_peek("EOF while parsing an object");
    fail_at_peek("expected `:`");
}

// next_member stops in front of the closing brace and leaves it to this method. A caller that
// stops with members left gets one of the trailing errors.
void Cursor::end_object() {
    int c = skip_ws();
    if (c == '}') {
        eat();
        return;
    }
    if (c == ',') fail_at_peek("trailing comma");
    if (c == -1) fail_at_peek("EOF while parsing an object");
    fail_at_peek("trailing characters");
}

void Cursor::end_array() {
    int c = skip_ws();
    if (c == ']') {
        eat();
        return;
    }
    if (c == ',') {
        // The comma is eaten to see whether the closing bracket follows, which decides between the
        // two errors.
        eat();
        if (skip_ws() == ']') fail_at_peek("trailing comma");
        fail_at_peek("trailing characters");
    }
    if (c == -1) fail_at_peek("EOF while parsing a list");
    fail_at_peek("trailing characters");
}

// Each path ends in a throw. A scalar is read to its end first, so a syntax error inside it wins
// over the type error, which then stands after the scalar. A list or an object is not entered, so
// the error stands before its bracket.
void Cursor::fail_invalid_type(std::string_view expected) {
    int c = peek();
    std::string found;
    switch (c) {
    case 'n': eat(); parse_ident("ull"); found = "null"; break;
    case 't': eat(); parse_ident("rue"); found = describe::boolean(true); break;
    case 'f': eat(); parse_ident("alse"); found = describe::boolean(false); break;
    case '-': eat(); found = describe::number(parse_number(false)); break;
    case '"': eat(); found = describe::string(parse_str()); break;
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default:
        if (is_digit(c)) {
            found = describe::number(parse_number(true));
            break;
        }
        fail_at_peek("expected value");
    }
    fail_here(describe::invalid_type(found, expected));
}

// Tells whether another member follows and leaves the cursor on its first character, or on the
// closing bracket. The caller starts with first as true and this method clears it. For [1,2] it
// accepts the 1, then eats the comma and accepts the 2, then returns false.
bool Cursor::next_member(char close, bool& first) {
    const bool list = close == ']';
    int c = skip_ws();
    if (c == -1) fail_at_peek(list ? "EOF while parsing a list" : "EOF while parsing an object");
    if (c == close) return false;
    if (c == ',' && !first) {
        eat();
        c = skip_ws();
    } else if (first) {
        first = false;
    } else {
        fail_at_peek(list ? "expected `,` or `]`" : "expected `,` or `}`");
    }
    if (c == -1) fail_at_peek("EOF while parsing a value");
    // True only after a comma, since a closing bracket without one has returned above.
    if (c == close) fail_at_peek("trailing comma");
    return true;
}

void Cursor::enter_nested() {
    // parse_value calls itself for nested values, so this limit also bounds its use of the call
    // stack.
    if (++depth_ > kMaxNesting) fail_at_peek("recursion limit exceeded");
}

Document Cursor::parse_value() {
    int c = skip_ws();
    switch (c) {
    case -1: fail_at_peek("EOF while parsing a value");
    case 'n': eat(); parse_ident("ull"); return nullptr;
    case 't': eat(); parse_ident("rue"); return true;
    case 'f': eat(); parse_ident("alse"); return false;
    case '"': eat(); return parse_str();
    case '-':
    default: {
        // Anything that starts no value leaves the switch for the error at the end.
        if (c != '-' && !is_digit(c)) break;
        const std::size_t start = i_;
        bool positive = c != '-';
        if (!positive) eat();
        // start includes the minus and digits does not: float_is_exact compares without the sign,
        // while a kept text needs it.
        const std::size_t digits = i_;
        Number n = parse_number(positive);
        if (n.kind == Number::Unsigned) return n.u;
        if (n.kind == Number::Signed) return n.i;
        // 0.1000000000000000000001 reads as 0.1, so its text is kept and write_value puts it back
        // unchanged.
        if (!float_is_exact(text_.substr(digits, i_ - digits), n.f))
            return number_text_value(text_.substr(start, i_ - start));
        return n.f;
    }
    case '[': {
        enter_nested();
        eat();
        // A default Document is null, so without this an empty list would come back as null.
        Document array = Document::array();
        bool first = true;
        while (next_member(']', first)) array.push_back(parse_value());
        leave_nested();
        end_array();
        return array;
    }
    case '{': {
        enter_nested();
        eat();
        Document object = Document::object();
        bool first = true;
        while (next_member('}', first)) {
            if (peek() != '"') fail_at_peek("key must be a string");
            eat();
            std::string key = parse_str();
            // Must ask before the assignment below adds the key. Only the first repeat is
            // recorded, and reading goes on, since a repeat does not fail the parse.
            if (!repeated_ && object.contains(key)) {
                // Where the record reader puts its "duplicate field": just
                // after the key.
                constexpr std::size_t kShown = 64;  // of a key that may be any length
                const std::string shown = key.size() > kShown ? std::string(utf8_prefix(key, kShown)) + "..." : key;
                repeated_ = error_here("duplicate key `" + shown + "`");
            }
            object_colon();
            object[key] = parse_value();  // a repeated key keeps its last value
        }
        leave_nested();
        end_object();
        return object;
    }
    }
    fail_at_peek("expected value");
}

}  // namespace json_text

// JSON text yields no binary values, so that type is free for this use; the subtype tells these
// values from other binary ones.
Document number_text_value(std::string_view text) {
    return Document::binary(Document::binary_t::container_type(text.begin(), text.end()), kNumberTextSubtype);
}

// The view points into v and holds only while v lives unchanged.
std::optional<std::string_view> number_text_of(const Document& v) {
    if (!v.is_binary()) return std::nullopt;
    const Document::binary_t& bytes = v.get_binary();
    if (!bytes.has_subtype() || bytes.subtype() != kNumberTextSubtype) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<json_text::Number> document_number(const Document& v) {
    using json_text::Number;
    Number n;
    switch (v.type()) {
    case Document::value_t::number_unsigned: n.kind = Number::Unsigned; n.u = v.get<std::uint64_t>(); return n;
    case Document::value_t::number_integer: {
        std::int64_t i = v.get<std::int64_t>();
        // A value from zero up gives the same Number whether the document stores it as signed or
        // unsigned.
        if (i >= 0) {
            n.kind = Number::Unsigned;
            n.u = static_cast<std::uint64_t>(i);
        } else {
            n.kind = Number::Signed;
            n.i = i;
        }
        return n;
    }
    case Document::value_t::number_float: n.kind = Number::Float; n.f = v.get<double>(); return n;
    default: break;
    }
    const auto text = number_text_of(v);
    if (!text || text->empty()) return std::nullopt;
    json_text::Cursor cursor(*text);
    try {
        const bool positive = cursor.peek() != '-';
        if (!positive) cursor.eat();
        return cursor.parse_number(positive);
    } catch (const json_text::Failure&) {
        return std::nullopt;  // only the parser makes these values, from numbers it read
    }
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
std::optional<double> document_double(const Document& v) {
    const auto n = document_number(v);
    if (!n) return std::nullopt;
    using json_text::Number;
    return n->kind == Number::Float ? n->f : n->kind == Number::Unsigned ? static_cast<double>(n->u)
                                                                           : static_cast<double>(n->i);
}

// The text must hold one value with nothing but white space around it. error is set on failure
// only, and repeated only when the whole text was read and a key came twice; either pointer may be
// null.
std::optional<Document> parse_document(std::string_view text, ReadError* error, std::optional<ReadError>* repeated) {
    json_text::Cursor cursor(text);
    try {
        Document doc = cursor.parse_value();
        if (cursor.skip_ws() != -1) cursor.fail_at_peek("trailing characters");
        if (repeated && cursor.repeated_key()) *repeated = cursor.repeated_key();
        return doc;
    } catch (const json_text::Failure& failure) {
        if (error) *error = failure.error;
        return std::nullopt;
    }
}

}  // namespace lumox::settings
