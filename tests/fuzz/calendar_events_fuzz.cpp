// The events of one Google calendar, as any server at the API address can
// answer them. At most one page of events is kept, each with a summary and
// a label that are UTF-8 within the size cap (an empty summary stays empty:
// only a missing one reads as "Untitled event").
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/google_calendar_api.h"
#include "util/utf8.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EventsPage page = events_page_from_json(text);
    if (!page.error.empty()) {
        lumox::fuzz::require(page.events.empty(), "a refused reply keeps nothing");
        return 0;
    }
    lumox::fuzz::require(page.events.size() <= kMaxCalendarEvents, "a reply keeps at most one page of events");
    for (const CalendarEvent& e : page.events) {
        for (const std::string* t : {&e.summary, &e.label}) {
            lumox::fuzz::require(t->size() <= lumox::kMaxOutsideTextBytes, "a text is cut to the cap");
            lumox::fuzz::require(lumox::valid_utf8(*t), "a text is UTF-8");
        }
    }
    return 0;
}
