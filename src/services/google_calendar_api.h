#pragma once
// The Google half of the calendar sync: the account's calendar list and the
// events of the selected calendars from the Calendar API (version 3), with
// the token refreshed before it runs out and once more when Google answers
// 401. Every request has its time-out and a cap on the reply's size.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/google_calendar_source.h"
#include "services/google_token.h"

namespace lumox::services {

inline constexpr const char* kVirtualBirthdays = "virtual_birthdays";
inline constexpr const char* kVirtualTasks = "virtual_tasks";
inline constexpr const char* kAccessTokenMissing = "Google access token is missing; reconnect calendar in settings";
inline constexpr std::size_t kMaxSyncedCalendars = 8;
inline constexpr std::size_t kMaxCalendarListPages = 50;
// Google sends at most this many entries a page (maxResults); more are
// dropped as they are read.
inline constexpr std::size_t kMaxListItemsPerPage = 250;
// The calendars kept of an account (Google itself allows a user only some
// hundreds): the list stops there, and the settings window shows no more.
inline constexpr std::size_t kMaxCalendars = 500;

// One page of the calendar list.
struct CalendarListPage {
    std::vector<CalendarInfo> items;
    std::optional<std::string> next_page_token;
    std::string error;  // the whole page is refused when not empty
};
CalendarListPage calendar_list_page_from_json(std::string_view text);

// Adds Birthdays and Tasks after the first calendar (at positions 2 and 3,
// or at the end of a shorter list).
void add_virtual_calendars(std::vector<CalendarInfo>& calendars);

struct EventsPage {
    std::vector<CalendarEvent> events;  // in reply order
    std::string error;
};
// An events reply, each item converted: a dateTime start as its instant with
// a local "Mar 10, 3:00 PM" label; a date start as an all-day event at
// midnight UTC of that date labelled "Mar 10"; no start as 0 with an empty
// label; no summary as "Untitled event".
EventsPage events_page_from_json(std::string_view text);

// Unix seconds of an RFC 3339 date and time ("2025-03-10T15:00:00+01:00",
// fractions and "Z" allowed), or nothing.
std::optional<std::int64_t> parse_rfc3339(std::string_view text);
// An instant as local RFC 3339 text with the local offset as +HH:MM.
std::string local_rfc3339(std::int64_t unix_seconds);

// The request addresses.
std::string calendar_list_address(const GoogleServiceConfig& config, const std::optional<std::string>& page_token);
std::string events_address(const GoogleServiceConfig& config, const std::string& calendar_id, std::int64_t now);

// The source the sync uses while an account is connected.
class GoogleApiCalendarSource final : public GoogleCalendarSource {
public:
    explicit GoogleApiCalendarSource(GoogleClient client = default_google_client()) : client_(std::move(client)) {}
    GoogleAccountStatus status() override;
    std::optional<std::vector<CalendarInfo>> fetch_calendar_list() override;
    GoogleEventsFetch fetch_events(const std::vector<std::string>& selected_ids) override;

private:
    GoogleClient client_;
};

}  // namespace lumox::services
