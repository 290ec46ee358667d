#pragma once
// The calendar section of the services state: the result of one refresh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumox::services {

// The most events a calendar keeps, from either source.
inline constexpr std::size_t kMaxCalendarEvents = 250;

struct CalendarInfo {
    std::string id;
    std::string name;
    bool primary = false;

    bool operator==(const CalendarInfo&) const = default;
};

struct CalendarEvent {
    std::string summary;
    std::string label;  // the event's display label
    // Google events: Unix seconds. Calendar-file events: the start key
    // YYYYMMDDHHMMSS as an integer.
    std::int64_t start = 0;
    // A whole-day event: start is midnight UTC of its date, and the event
    // belongs to that date in every time zone.
    bool all_day = false;
    // Calendar-file events that go on past the day they start: the key of
    // the last day they cover (YYYYMMDD000000); 0 for the others.
    std::int64_t last_day = 0;

    bool operator==(const CalendarEvent&) const = default;
};

inline constexpr const char* kNoCalendarSource = "No calendar source configured";

struct CalendarResult {
    std::string account_label;
    std::vector<CalendarInfo> calendars;
    std::vector<CalendarEvent> events;  // in start order
    std::string status = kNoCalendarSource;
    bool connected = false;

    bool operator==(const CalendarResult&) const = default;
};

}  // namespace lumox::services
