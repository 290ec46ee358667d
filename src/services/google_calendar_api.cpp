/*
 * Reads a Google account's calendar list and events over HTTP and turns the JSON replies into the
 * program's own calendar types. A fetch first gets a usable token, then builds an address, sends
 * an authorised GET and converts the reply, one request after another. The token and a "renewed"
 * flag are passed by reference through all requests of a fetch, so a renewal made for one serves
 * the rest. Errors travel as text, with empty meaning success; the list fetch reduces them to
 * nothing, while the event fetch passes them on. Replies are checked for nesting, size and field
 * types before their values are used.
 */
#include "services/google_calendar_api.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "services/url_encoding.h"
#include "util/civil_time.h"
#include "util/json_nesting.h"
#include "util/text.h"
#include "util/time_format.h"
#include "util/utf8.h"

namespace lumox::services {
namespace {

using nlohmann::json;

constexpr std::chrono::milliseconds kListPageTimeout{8000};
constexpr std::chrono::milliseconds kEventsTimeout{6000};
constexpr std::size_t kMaxReplyBytes = 4u * 1024u * 1024u;
constexpr std::int64_t kDaySeconds = 86400;
// Together the two spans make a window of 365 days around the present.
constexpr std::int64_t kWindowBackDays = 180;
constexpr std::int64_t kWindowAheadDays = 185;

// The reply as a tree, with no more than max_items entries in its top-level
// "items": those past the cap are dropped as soon as each is read, so a
// reply of thousands costs the memory of one entry more than the cap.
json parse_json(std::string_view text, std::string& error, std::size_t max_items) {
    // The nesting is checked on the raw text, before any tree is built from it.
    if (!json_nesting_at_most(text, kMaxOutsideJsonNesting)) {
        error = json_too_deep_text(kMaxOutsideJsonNesting);
        return nullptr;
    }
    bool in_items = false;  // between the top-level "items" key and its value's end
    std::size_t items = 0;
    // The parser reports the keys of the outermost object at depth 1 and the entries of an array
    // directly inside it at depth 2. Keys named "items" deeper down therefore do not touch the
    // flag, and the next top-level key resets it.
    const json::parser_callback_t cap = [&](int depth, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        if (depth == 1 && event == E::key) in_items = parsed == "items";
        if (depth != 2 || !in_items) return true;
        // An entry is counted once, when it is complete; start events and keys pass uncounted.
        // With a cap of 250 the 251st entry is read, makes the count 251, and is dropped by the
        // false returned here.
        if (event == E::object_end || event == E::array_end || event == E::value) return ++items <= max_items;
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), cap);
    } catch (const json::exception& e) {
        // The caller tells failure by this text and not by the null tree, since a reply of plain
        // "null" also parses to null.
        error = e.what();
        return nullptr;
    }
}

// Reads exactly the given count of digits and leaves out unchanged on failure. Each character is
// checked first because from_chars would accept a leading minus and stop quietly at the first
// other character. The callers ask for two or four digits, so the number always fits an int.
bool read_number(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    return true;
}

// "YYYY-MM-DD" as its date.
bool parse_date(std::string_view text, int& year, int& month, int& day) {
    // Only the first ten characters are looked at, so this also serves as the first half of a full
    // date and time. A caller that wants a bare date must check the length itself.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    if (!read_number(text, 0, 4, year) || !read_number(text, 5, 2, month) || !read_number(text, 8, 2, day)) return false;
    // The month is tested before days_in_month is asked, so that function gets only months from 1
    // to 12. "2025-02-30" ends here.
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

// The value must already be known to be a string: get throws on any other type.
std::string text_of(const json& value) { return capped_outside_text(value.get<std::string>()); }

// Never refuses an item: a missing or wrongly typed field falls back to a default, so one odd
// event does not cost the whole page.
CalendarEvent convert_event(const json& item) {
    CalendarEvent event;
    const auto summary = item.find("summary");
    event.summary = summary == item.end() || !summary->is_string() ? "Untitled event" : text_of(*summary);
    std::string start_text;
    if (const auto start = item.find("start"); start != item.end() && start->is_object()) {
        // A dateTime wins over a date when both are present.
        if (const auto dt = start->find("dateTime"); dt != start->end() && dt->is_string())
            start_text = dt->get<std::string>();
        else if (const auto d = start->find("date"); d != start->end() && d->is_string())
            start_text = d->get<std::string>();
    }
    int year = 0, month = 0, day = 0;
    // A bare date fails this parse, which needs at least 19 characters, and falls to the all-day
    // branch below.
    if (const auto instant = parse_rfc3339(start_text)) {
        event.start = *instant;
        event.label = format_time("%b %d, %-I:%M %p", local_civil_time(*instant));
    } else if (start_text.size() == 10 && parse_date(start_text, year, month, day)) {
        event.start = unix_from_utc(year, month, day);
        event.all_day = true;
        // The label is made from the same UTC midnight and not from local time. At UTC-5, midnight
        // on March 10 is 19:00 on March 9, and a local label would name the wrong day.
        event.label = format_time("%b %d", civil_from_unix(event.start));
    } else {
        // A start that cannot be read is still shown as it came, cut to the usual cap; the event's
        // start keeps its initial value.
        event.label = capped_outside_text(start_text);
    }
    return event;
}

}  // namespace

std::optional<std::int64_t> parse_rfc3339(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!parse_date(text, year, month, day)) return std::nullopt;
    if (text.size() < 19 || (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!read_number(text, 11, 2, hour) || !read_number(text, 14, 2, minute) || !read_number(text, 17, 2, second))
        return std::nullopt;
    // Second 60 is let through because RFC 3339 allows it for leap seconds.
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Remembers where the fraction begins, so that a point with no digit after it is refused.
        // The fraction itself is skipped and does not count towards the result.
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == digits) return std::nullopt;
    }
    // A time without a zone names no definite instant, so it is refused.
    if (at >= text.size()) return std::nullopt;
    int offset = 0;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        int oh = 0, om = 0;
        // The length test comes first: it guarantees six characters from the sign on, which keeps
        // the index of the colon in range, and it rules out trailing text.
        if (at + 6 != text.size() || text[at + 3] != ':' || !read_number(text, at + 1, 2, oh) ||
            !read_number(text, at + 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // The offset is how far local time is ahead of UTC, so it is subtracted at the end:
        // 15:00:00+01:00 gives 3600 and becomes 14:00:00 UTC.
        offset = (oh * 3600 + om * 60) * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return unix_from_utc(year, month, day, hour, minute, second) - offset;
}

std::string local_rfc3339(std::int64_t unix_seconds) {
    const CivilTime t = local_civil_time(unix_seconds);
    // The sign is taken off first, so that division and remainder give plain digits. An offset of
    // -19800 becomes 19800, then 5 hours and 30 minutes, written "-05:30".
    const int offset = t.utc_offset < 0 ? -t.utc_offset : t.utc_offset;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", t.utc_offset < 0 ? '-' : '+', offset / 3600, offset % 3600 / 60);
    return format_time("%Y-%m-%dT%H:%M:%S", t) + zone;
}

CalendarListPage calendar_list_page_from_json(std::string_view text) {
    CalendarListPage page;
    const json doc = parse_json(text, page.error, kMaxListItemsPerPage);
    // A page with an error is returned without entries; the later checks build a fresh page for
    // the same reason, dropping what was already converted.
    if (!page.error.empty()) return page;
    if (!doc.is_object()) return {{}, {}, "expected a JSON object"};
    if (const auto items = doc.find("items"); items != doc.end()) {
        if (!items->is_array()) return {{}, {}, "invalid type for `items`"};
        for (const json& item : *items) {
            if (!item.is_object()) return {{}, {}, "invalid calendar entry"};
            const auto id = item.find("id");
            const auto summary = item.find("summary");
            if (id == item.end() || !id->is_string()) return {{}, {}, "missing field `id`"};
            if (summary == item.end() || !summary->is_string()) return {{}, {}, "missing field `summary`"};
            // Anything but a true boolean, including a missing field, counts as not primary.
            const auto primary = item.find("primary");
            page.items.push_back(
                {text_of(*id), text_of(*summary), primary != item.end() && primary->is_boolean() && primary->get<bool>()});
        }
    }
    if (const auto next = doc.find("nextPageToken"); next != doc.end() && next->is_string())
        page.next_page_token = next->get<std::string>();
    return page;
}

void add_virtual_calendars(std::vector<CalendarInfo>& calendars) {
    // The smaller of the wanted index and the size keeps the insertion inside the list. Five
    // calendars get the entries at indexes 2 and 3; an empty list gets them at 0 and 1, as the
    // second insertion already sees the first one's entry.
    calendars.insert(calendars.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, calendars.size())),
                     CalendarInfo{kVirtualBirthdays, "Birthdays", false});
    calendars.insert(calendars.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, calendars.size())),
                     CalendarInfo{kVirtualTasks, "Tasks", false});
}

EventsPage events_page_from_json(std::string_view text) {
    EventsPage page;
    const json doc = parse_json(text, page.error, kMaxCalendarEvents);
    if (!page.error.empty()) return page;
    if (!doc.is_object()) return {{}, "expected a JSON object"};
    const auto items = doc.find("items");
    if (items == doc.end()) return page;
    if (!items->is_array()) return {{}, "invalid type for `items`"};
    for (const json& item : *items) {
        if (!item.is_object()) return {{}, "invalid event entry"};
        page.events.push_back(convert_event(item));
    }
    return page;
}

std::string calendar_list_address(const GoogleServiceConfig& config, const std::optional<std::string>& page_token) {
    std::string address = config.calendar_base + "/calendar/v3/users/me/calendarList?maxResults=250&showHidden=true";
    if (page_token) address += "&pageToken=" + percent_encode(*page_token);
    return address;
}

std::string events_address(const GoogleServiceConfig& config, const std::string& calendar_id, std::int64_t now) {
    // Birthdays is no calendar of its own at Google: its events are asked from the primary
    // calendar with an event type filter.
    const bool birthdays = calendar_id == kVirtualBirthdays;
    std::string address = config.calendar_base + "/calendar/v3/calendars/" +
                          percent_encode(birthdays ? "primary" : calendar_id) +
                          "/events?singleEvents=true&orderBy=startTime&timeMin=" +
                          percent_encode(local_rfc3339(now - kWindowBackDays * kDaySeconds)) +
                          "&timeMax=" + percent_encode(local_rfc3339(now + kWindowAheadDays * kDaySeconds)) +
                          "&maxResults=250";
    if (birthdays) address += "&eventTypes=birthday";
    return address;
}

// ---------------------------------------------------------------------------

namespace {

// A token ready for use, or the reason there is none.
struct Authorised {
    GoogleCalendarToken token;
    std::string error;
};

// The blank test comes after the refresh, since only then is it settled which access token will be
// sent.
Authorised authorise(const GoogleClient& client) {
    const TokenLoad load = load_google_calendar_token();
    if (load.kind == TokenLoad::Kind::Error) return {{}, load.error};
    if (load.kind == TokenLoad::Kind::None) return {{}, kGoogleNotConnected};
    Authorised out{load.token, {}};
    if (std::string error = refresh_google_token(out.token, client); !error.empty()) return {{}, std::move(error)};
    if (is_blank(out.token.access_token)) return {{}, kAccessTokenMissing};
    return out;
}

struct Fetched {
    std::string body;
    std::string error;  // empty on success
};

// A GET with the bearer token. Google answers 401 when it no longer takes
// the access token (revoked early, clock skew): the token is renewed once
// and the request asked again.
Fetched authorised_get(const GoogleClient& client, GoogleCalendarToken& token, bool& renewed, const std::string& url,
                       std::chrono::milliseconds timeout, const std::string& what) {
    // Runs at most twice. The flag belongs to the caller and covers all requests of a fetch, so
    // only one forced renewal happens in it; a later 401 falls through to the status error below.
    // The renewed token is stored in the caller's token, and the request is built anew inside the
    // loop to carry it.
    for (;;) {
        HttpRequest request;
        request.url = url;
        request.headers = {"Authorization: Bearer " + token.access_token, "Accept: application/json"};
        request.timeout = timeout;
        request.max_bytes = kMaxReplyBytes;
        const HttpReply reply = client.request(request);
        if (!reply.answered) return {{}, reply.error};
        if (reply.status == 401 && !renewed) {
            renewed = true;
            if (std::string error = refresh_google_token(token, client, true); !error.empty()) return {{}, error};
            continue;
        }
        if (reply.status < 200 || reply.status > 299)
            return {{}, what + ": status code " + std::to_string(reply.status)};
        return {reply.body, {}};
    }
}

}  // namespace

GoogleAccountStatus GoogleApiCalendarSource::status() {
    const GoogleStatus s = google_calendar_status();
    return {s.connected, s.account_label};
}

// A failure on any page gives up the whole list, so a partly read one is never returned.
std::optional<std::vector<CalendarInfo>> GoogleApiCalendarSource::fetch_calendar_list() {
    Authorised auth = authorise(client_);
    if (!auth.error.empty()) return std::nullopt;
    bool renewed = false;
    std::vector<CalendarInfo> calendars;
    std::optional<std::string> page_token;
    std::set<std::string> seen_tokens;
    std::set<std::string> seen_ids;  // a calendar listed twice is shown once
    for (std::size_t page_number = 0; page_number < kMaxCalendarListPages; ++page_number) {
        const Fetched fetched = authorised_get(client_, auth.token, renewed, calendar_list_address(client_.config, page_token),
                                               kListPageTimeout, "calendar list");
        if (!fetched.error.empty()) return std::nullopt;
        CalendarListPage page = calendar_list_page_from_json(fetched.body);
        if (!page.error.empty()) return std::nullopt;
        for (CalendarInfo& info : page.items)
            if (calendars.size() < kMaxCalendars && seen_ids.insert(info.id).second) calendars.push_back(std::move(info));
        // Stops asking for pages once the list is full, even if the server offers more.
        if (calendars.size() >= kMaxCalendars) break;
        // A server that hands out the same page token again would send us
        // round in circles: that ends the list.
        if (!page.next_page_token || page.next_page_token->empty() || !seen_tokens.insert(*page.next_page_token).second)
            break;
        page_token = std::move(page.next_page_token);
    }
    // Added after the loop, so the two extra entries do not count towards the cap and the result
    // can hold 502.
    add_virtual_calendars(calendars);
    return calendars;
}

GoogleEventsFetch GoogleApiCalendarSource::fetch_events(const std::vector<std::string>& selected_ids) {
    const std::vector<std::string> ids = selected_ids.empty() ? std::vector<std::string>{"primary"} : selected_ids;
    Authorised auth = authorise(client_);
    if (!auth.error.empty()) return {{}, auth.error};
    bool renewed = false;
    // Taken once, so that all calendars of this fetch are asked for the same window.
    const std::int64_t now = client_.now_seconds();
    GoogleEventsFetch out;
    // The limit counts positions in the selection, so a Tasks entry among the first eight takes up
    // a place although nothing is requested for it.
    for (std::size_t i = 0; i < ids.size() && i < kMaxSyncedCalendars; ++i) {
        if (ids[i] == kVirtualTasks) continue;
        const Fetched fetched = authorised_get(client_, auth.token, renewed, events_address(client_.config, ids[i], now),
                                               kEventsTimeout, "calendar " + capped_outside_text(ids[i]));
        if (!fetched.error.empty()) return {{}, fetched.error};
        EventsPage page = events_page_from_json(fetched.body);
        if (!page.error.empty()) return {{}, page.error};
        out.events.insert(out.events.end(), page.events.begin(), page.events.end());
    }
    // Reached only after every requested calendar succeeded, so a failed fetch does not move the
    // time of the last sync. A failed save also discards the events.
    auth.token.last_synced = client_.now_seconds();
    if (std::string error = save_google_calendar_token_if_current(auth.token); !error.empty()) return {{}, error};
    return out;
}

}  // namespace lumox::services
