/*
 * Expands a strftime-like pattern into text in one left-to-right scan: ordinary characters are
 * copied, and each % sequence is split into an optional flag and a conversion letter. The letter
 * picks a field of the CivilTime, which small helpers append, one for padded numbers and one for
 * names. Composite conversions call the formatter again with a fixed pattern. Nothing is kept
 * between calls; the name tables are constant.
 */
#include "util/time_format.h"

#include "util/text.h"

#include <charconv>
#include <cstdlib>

namespace lumox {

namespace {

constexpr std::string_view kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
constexpr std::string_view kWeekdayAbbrevs[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonths[12] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
constexpr std::string_view kMonthAbbrevs[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// pad: the padding the conversion uses by default ('0' or ' '); flag: the
// flag given in the pattern (0 when none).
void put_number(std::string& out, long long value, int width, char pad, char flag) {
    char digits[24];
    const bool negative = value < 0;
    // The magnitude is converted without its sign, so that the sign can go before padding zeros. A
    // 64-bit magnitude has at most 19 digits, so the buffer suffices and the error code can be
    // ignored.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, negative ? -value : value);
    (void)ec;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    if (flag == '-') width = 0;
    else if (flag == '_') pad = ' ';
    else if (flag == '0') pad = '0';
    // The sign takes one column of the width: -5 at width 3 gives fill 1, hence "-05" with zeros
    // and " -5" with blanks. A fill of zero or less adds nothing, so a long value is written
    // whole.
    int fill = width - static_cast<int>(text.size()) - (negative ? 1 : 0);
    if (pad == ' ') out.append(fill > 0 ? static_cast<std::size_t>(fill) : 0, ' ');
    if (negative) out.push_back('-');
    if (pad == '0') out.append(fill > 0 ? static_cast<std::size_t>(fill) : 0, '0');
    out.append(text);
}

// Only '^' matters here; the padding flags are accepted and change nothing.
void put_text(std::string& out, std::string_view text, char flag) {
    if (flag == '^') out.append(ascii_upper(text));
    else out.append(text);
}

// Midnight (0) and noon (12) both leave remainder 0 and become 12; 13 becomes 1.
int hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

// The range check guards the table index, so a weekday outside 0 to 6 yields "?". The returned
// view points at static storage and needs no owner.
std::string_view weekday_name(int weekday) { return weekday >= 0 && weekday < 7 ? kWeekdays[weekday] : "?"; }
std::string_view weekday_abbrev(int weekday) {
    return weekday >= 0 && weekday < 7 ? kWeekdayAbbrevs[weekday] : "?";
}
std::string_view month_name(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : "?"; }
std::string_view month_abbrev(int month) {
    return month >= 1 && month <= 12 ? kMonthAbbrevs[month - 1] : "?";
}

// Only a to z change, whatever the locale; the bytes of multi-byte UTF-8 characters pass through
// untouched.
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string format_time(std::string_view pattern, const CivilTime& t) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        // Remembers the '%' so that an incomplete or unknown sequence can be copied together with
        // its flag.
        const std::size_t start = i;
        char flag = 0;
        // At most one flag is read: in "%-^a" the '^' is taken as the conversion, so "%-^" is
        // copied as unknown and "a" follows as plain text.
        if (i + 1 < pattern.size() && (pattern[i + 1] == '-' || pattern[i + 1] == '_' ||
                                       pattern[i + 1] == '0' || pattern[i + 1] == '^')) {
            flag = pattern[++i];
        }
        if (i + 1 >= pattern.size()) {  // a lone "%" (or "%-") at the end
            out.append(pattern.substr(start));
            break;
        }
        const char conv = pattern[++i];
        switch (conv) {
            case 'a': put_text(out, weekday_abbrev(t.weekday), flag); break;
            case 'A': put_text(out, weekday_name(t.weekday), flag); break;
            case 'b':
            case 'h': put_text(out, month_abbrev(t.month), flag); break;
            case 'B': put_text(out, month_name(t.month), flag); break;
            case 'd': put_number(out, t.day, 2, '0', flag); break;
            case 'e': put_number(out, t.day, 2, ' ', flag); break;
            case 'H': put_number(out, t.hour, 2, '0', flag); break;
            case 'k': put_number(out, t.hour, 2, ' ', flag); break;
            case 'I': put_number(out, hour12(t.hour), 2, '0', flag); break;
            case 'l': put_number(out, hour12(t.hour), 2, ' ', flag); break;
            case 'm': put_number(out, t.month, 2, '0', flag); break;
            case 'M': put_number(out, t.minute, 2, '0', flag); break;
            case 'S': put_number(out, t.second, 2, '0', flag); break;
            case 'p': out.append(t.hour < 12 ? "AM" : "PM"); break;
            case 'P': out.append(t.hour < 12 ? "am" : "pm"); break;
            // Adding 100 before the second remainder keeps negative years within 0 to 99: -1 gives
            // 99, while 2024 gives 24.
            case 'y': put_number(out, ((t.year % 100) + 100) % 100, 2, '0', flag); break;
            case 'Y': put_number(out, t.year, 0, '0', flag); break;
            case 'C': put_number(out, t.year / 100, 2, '0', flag); break;
            // yearday counts from 0, so the first day of the year prints "001".
            case 'j': put_number(out, t.yearday + 1, 3, '0', flag); break;
            case 'u': put_number(out, t.weekday == 0 ? 7 : t.weekday, 0, '0', flag); break;
            case 'w': put_number(out, t.weekday, 0, '0', flag); break;
            // The composites ignore their flag. Their patterns hold only simple conversions, so
            // the recursion goes one level deep.
            case 'D': out.append(format_time("%m/%d/%y", t)); break;
            case 'F': out.append(format_time("%Y-%m-%d", t)); break;
            case 'T': out.append(format_time("%H:%M:%S", t)); break;
            case 'R': out.append(format_time("%H:%M", t)); break;
            case 'r': out.append(format_time("%I:%M:%S %p", t)); break;
            case 'z': {
                // The sign is written apart because the hour part alone could lose it: -1800 gives
                // hours 0 and minutes 30, "-0030". Likewise -12600 gives 3 and 210 % 60 = 30,
                // "-0330".
                const int off = std::abs(t.utc_offset);
                out.push_back(t.utc_offset < 0 ? '-' : '+');
                put_number(out, off / 3600, 2, '0', 0);
                put_number(out, off / 60 % 60, 2, '0', 0);
                break;
            }
            case 'Z': put_text(out, t.zone, flag); break;
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case '%': out.push_back('%'); break;
            default: out.append(pattern.substr(start, i - start + 1)); break;
        }
    }
    return out;
}

}  // namespace lumox
