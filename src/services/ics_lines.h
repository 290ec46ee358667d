#pragma once
// The logical lines of an iCalendar text: the text split at LF (a CR before
// it dropped), each continuation line (one leading space or tab) joined to
// the line before it without that character, each line trimmed of blanks at
// both ends. Lines are handed out one at a time, so a large file is never
// held twice.
#include <string>
#include <string_view>

#include "util/text.h"

namespace lumox::services {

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
            if (have_line && !fn(trim_ascii(line))) return;
            line.assign(raw);
            have_line = true;
        }
        begin = end + 1;
    }
    if (have_line) fn(trim_ascii(line));
}

}  // namespace lumox::services
