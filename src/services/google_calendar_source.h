#pragma once
// What a calendar run asks of a connected Google account, and the source
// installed for every run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/calendar_result.h"

namespace lumox::services {

struct GoogleAccountStatus {
    bool connected = false;
    std::string account_label;
};

struct GoogleEventsFetch {
    std::vector<CalendarEvent> events;  // in reply order, not yet sorted
    std::string error;                  // empty on success
};

// What a sync needs from the Google account: whether one is connected, its
// calendar list and the events of the selected calendars. The token handling
// (loading, refreshing, saving last_synced) lives behind this interface.
class GoogleCalendarSource {
public:
    virtual ~GoogleCalendarSource() = default;
    // Never fails: any trouble reads as not connected with an empty label.
    virtual GoogleAccountStatus status() = 0;
    // The account's calendars with the Birthdays and Tasks entries added, or
    // nothing when any step fails (a failed list fetch is silent).
    virtual std::optional<std::vector<CalendarInfo>> fetch_calendar_list() = 0;
    // The events of the selected calendars ("primary" when none is
    // selected); a failure of any calendar fails the whole fetch.
    virtual GoogleEventsFetch fetch_events(const std::vector<std::string>& selected_ids) = 0;
};

// The source every sync uses unless told otherwise. Until one is installed
// it reports no account, so every sync takes the .ics path.
std::shared_ptr<GoogleCalendarSource> google_calendar_source();
void install_google_calendar_source(std::shared_ptr<GoogleCalendarSource> source);
// A source that never has an account.
std::shared_ptr<GoogleCalendarSource> no_google_account();

}  // namespace lumox::services
