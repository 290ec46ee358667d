// A calendar file from the address in the settings: any server can answer it.
// Each event kept has a summary within the size cap that is UTF-8 when the
// file is, and the capped list stays sorted. Events still under way are kept
// beside those to come, so a kept event may have started before now; but
// time only takes events away: what is kept a day later was kept now too.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/ics_reader.h"
#include "util/utf8.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::int64_t kNow = 20250301120000;
    constexpr std::int64_t kDayLater = 20250302120000;
    (void)is_icalendar_text(text);
    std::vector<CalendarEvent> events = parse_ics_events(text, kNow);
    const bool utf8_file = lumox::valid_utf8(text);
    for (const CalendarEvent& e : events) {
        lumox::fuzz::require(!e.summary.empty(), "a kept event has a summary");
        lumox::fuzz::require(e.summary.size() <= lumox::kMaxOutsideTextBytes, "a summary is cut to the cap");
        if (utf8_file) {
            lumox::fuzz::require(lumox::valid_utf8(e.summary), "the summary of a UTF-8 file is UTF-8");
            lumox::fuzz::require(lumox::valid_utf8(e.label), "the start label of a UTF-8 file is UTF-8");
        }
    }
    // Both lists are in file order: the later one is a part of the first.
    const std::vector<CalendarEvent> later = parse_ics_events(text, kDayLater);
    std::size_t at = 0;
    for (const CalendarEvent& e : later) {
        while (at < events.size() && !(events[at] == e)) ++at;
        lumox::fuzz::require(at < events.size(), "an event kept a day later is kept now");
        ++at;
    }
    sort_and_cap_events(events);
    lumox::fuzz::require(events.size() <= kMaxCalendarEvents, "the list is capped");
    lumox::fuzz::require(std::is_sorted(events.begin(), events.end(),
                                        [](const auto& a, const auto& b) { return a.start < b.start; }),
                         "the list is sorted by start");
    return 0;
}
