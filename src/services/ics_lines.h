#pragma once
// The logical lines of an iCalendar text: the text split at LF (a CR before
// it dropped), each continuation line (one leading space or tab) joined to
// the line before it without that character, each line trimmed of blanks at
// both ends. Lines are handed out one at a time, so a large file is never
// held twice.
#include <string>
#include <string_view>

namespace lumox::services {

inline std::string_view ics_trimmed(std::string_view s) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Calls fn(line) for each logical line; stops early when fn returns false.
template <class Fn>
void for_each_logical_line(std::string_view text, Fn&& fn) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 byte order mark
    std::string line;
    bool have_line = false;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(begin, end - begin);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (have_line && !raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
            line.append(raw.substr(1));
        } else {
            if (have_line && !fn(ics_trimmed(line))) return;
            line.assign(raw);
            have_line = true;
        }
        begin = end + 1;
    }
    if (have_line) fn(ics_trimmed(line));
}

}  // namespace lumox::services
