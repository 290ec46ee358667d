#pragma once
// What the calendar tests share: their "now" and a short view of events.
#include <cstdint>
#include <string>
#include <vector>

#include "services/calendar_result.h"

namespace lumox::test {

// "Now" as a wall-clock key (YYYYMMDDhhmmss): 1 March 2025, 12:00:00.
inline constexpr std::int64_t kNowKey = 20250301120000;

// The summaries of events, in their order.
inline std::vector<std::string> summaries(const std::vector<services::CalendarEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.summary);
    return out;
}

}  // namespace lumox::test
