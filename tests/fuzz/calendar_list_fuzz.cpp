// One page of Google's calendar list, as any server at the API address can
// answer it. A page is taken whole or refused; what it keeps is capped, and
// each id and name is UTF-8 within the size cap.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/google_calendar_api.h"
#include "util/utf8.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CalendarListPage page = calendar_list_page_from_json(text);
    if (!page.error.empty()) {
        lumox::fuzz::require(page.items.empty() && !page.next_page_token, "a refused page keeps nothing");
        return 0;
    }
    lumox::fuzz::require(page.items.size() <= kMaxListItemsPerPage, "a page keeps at most one page of entries");
    for (const CalendarInfo& c : page.items) {
        for (const std::string* t : {&c.id, &c.name}) {
            lumox::fuzz::require(t->size() <= lumox::kMaxOutsideTextBytes, "a text is cut to the cap");
            lumox::fuzz::require(lumox::valid_utf8(*t), "a text is UTF-8");
        }
    }
    const std::size_t kept = page.items.size();
    add_virtual_calendars(page.items);
    lumox::fuzz::require(page.items.size() == kept + 2, "Birthdays and Tasks are added");
    return 0;
}
