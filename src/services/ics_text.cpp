// The start keys and labels of calendar events, and the checks and order
// applied to a calendar file's text before and after its events are read.
#include <algorithm>
#include <charconv>
#include <optional>

#include "services/ics_lines.h"
#include "services/ics_reader.h"
#include "util/text.h"

namespace lumox::services {
namespace {

// The whole text as a non-negative decimal number; nothing for anything else.
std::optional<std::int64_t> digits_value(std::string_view s) {
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string_view month_abbrev_of(std::string_view two) {
    static constexpr std::string_view names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (two.size() == 2 && two[0] >= '0' && two[0] <= '1' && two[1] >= '0' && two[1] <= '9') {
        int m = (two[0] - '0') * 10 + (two[1] - '0');
        if (m >= 1 && m <= 12) return names[m - 1];
    }
    return {};
}

// The ASCII bytes of a piece cut from a DTSTART value at fixed offsets: a
// cut through a multi-byte character must not put half of it in the label.
std::string ascii_bytes(std::string_view piece) {
    std::string out;
    for (char c : piece)
        if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
    return out;
}

}  // namespace

std::int64_t ics_key_of(const CivilTime& t) {
    return ((((static_cast<std::int64_t>(t.year) * 100 + t.month) * 100 + t.day) * 100 + t.hour) * 100 +
            t.minute) * 100 +
           t.second;
}

std::int64_t current_ics_key() { return ics_key_of(local_civil_time(unix_now())); }

std::int64_t ics_start_key(std::string_view value) {
    std::string compact;
    compact.reserve(value.size());
    for (char c : value)
        if (c != 'T' && c != 'Z' && c != ' ') compact.push_back(c);
    if (compact.size() >= 14) return digits_value(std::string_view(compact).substr(0, 14)).value_or(0);
    if (compact.size() == 8) {
        auto date = digits_value(compact);
        return date ? *date * 1000000 : 0;
    }
    return 0;
}

std::string ics_start_label(std::string_view value) {
    if (value.size() < 8) return std::string(value);
    std::string label(month_abbrev_of(value.substr(4, 2)));
    label += ' ';
    label += ascii_bytes(value.substr(6, 2));
    std::size_t t = value.find('T');
    if (value.size() < 15 || t == std::string_view::npos) return label;

    std::string_view after = value.substr(t + 1);
    int hour = after.size() >= 2 ? static_cast<int>(digits_value(after.substr(0, 2)).value_or(0)) : 0;
    std::string_view minutes = after.size() >= 4 ? after.substr(2, 2) : std::string_view("00");
    bool pm = hour > 11;
    int shown = pm ? (hour == 12 ? 12 : hour - 12) : (hour == 0 ? 12 : hour);
    label += ", ";
    label += std::to_string(shown);
    label += ':';
    label += ascii_bytes(minutes);
    label += pm ? " PM" : " AM";
    return label;
}

bool is_icalendar_text(std::string_view text) {
    bool found = false;
    for_each_logical_line(text, [&](std::string_view line) {
        found = ascii_istarts_with(line, "BEGIN:VCALENDAR");
        return !found;
    });
    return found;
}

void sort_and_cap_events(std::vector<CalendarEvent>& events) {
    if (events.size() >= 2)
        std::stable_sort(events.begin(), events.end(),
                         [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
    if (events.size() > kMaxCalendarEvents) events.resize(kMaxCalendarEvents);
}

}  // namespace lumox::services
