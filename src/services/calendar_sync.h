#pragma once
// One calendar refresh. With a Google account connected the events come from
// the account's selected calendars; without one they come from an iCalendar
// (.ics) file downloaded from the address in the settings. Either way the run
// produces a CalendarResult and keeps the three calendar caches of the
// application context up to date:
//   - events:    the events of the last successful run of either source; a
//                failed run, or one that finds no source, leaves them as
//                they are and returns them.
//   - status:    the status text of the last run.
//   - calendars: the connected account's calendar list, fetched once per
//                connection; the .ics path never touches it.
// A run never fails as a whole: every failure becomes the result's status.
// Each cache lock is held only to copy a cache out or to replace it; no lock
// is held during a network request.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/app_context.h"
#include "services/calendar_result.h"
#include "services/services_state.h"
#include "settings/settings.h"
#include "util/civil_time.h"

namespace lumox::services {

inline constexpr const char* kCalendarReady = "Ready";
inline constexpr const char* kIcsRefreshFailed = "ICS refresh failed: ";
inline constexpr const char* kGoogleRefreshFailed = "Google refresh failed: ";
inline constexpr std::size_t kMaxCalendarEvents = 250;

// ---------------------------------------------------------------------------
// Reading an .ics text (no I/O)

// The start key of a wall time: the digits YYYYMMDDHHMMSS as one integer.
std::int64_t ics_key_of(const CivilTime& time);
// The start key of the current local time.
std::int64_t current_ics_key();

// From a DTSTART value of the form YYYYMMDD[THHMMSS[Z]]: the start key of the
// digits as written (0 when it has no usable date) and the label
// ("Mar 10, 3:00 PM", "Mar 10"). The reader builds both from the local wall
// time of each occurrence.
std::int64_t ics_start_key(std::string_view value);
std::string ics_start_label(std::string_view value);

// The events of an iCalendar text that have not ended at now_key (a local
// wall-time key), read with libical: folded lines, parameters, escapes and
// TZIDs as the format has them (see services/ics_zone.h for the zones). Each
// occurrence is one event with the start key and label of its local wall
// time; a date (VALUE=DATE) stays on its own date. Kept: occurrences that
// start at or after now or are under way (DTEND or DURATION after now; a date
// lasts its day), of events with a non-empty SUMMARY and a readable DTSTART.
// Recurrences (RRULE, RDATE, EXDATE, RECURRENCE-ID replacements) are expanded
// up to ics_window_end_key (services/ics_reader.h) within the expansion
// budgets there; CANCELLED events and instances are left out. In file order,
// the occurrences of one event in time order; of a long list only those
// entries are kept that sort_and_cap_events could keep.
// Recurring events whose expansion the budgets cut short (they may miss
// occurrences in the window) are named in *cut_short when given, at most
// kMaxCutShortNames of them, and counted in *cut_short_count.
inline constexpr std::size_t kMaxCutShortNames = 20;
std::vector<CalendarEvent> parse_ics_events(std::string_view text, std::int64_t now_key,
                                            std::vector<std::string>* cut_short = nullptr,
                                            std::size_t* cut_short_count = nullptr);

// Whether the text is an iCalendar document at all (it has a BEGIN:VCALENDAR
// line). An error page served in place of the file is not one.
bool is_icalendar_text(std::string_view text);

// Stable sort by start, earliest first, then keep the first 250.
void sort_and_cap_events(std::vector<CalendarEvent>& events);

// ---------------------------------------------------------------------------
// Downloading the .ics file

struct IcsDownloadLimits {
    std::chrono::milliseconds timeout{5000};  // whole request, redirects included
    std::size_t max_bytes = 8u * 1024u * 1024u;
};

struct IcsDownload {
    bool ok = false;
    std::string body;   // the reply body, when ok
    std::string error;  // the client's or the system's error text, when not
};

// The address actually requested for a calendar address from the settings:
// http and https as they stand, webcal as https; nothing for any other scheme
// (file:, ftp:, a bare path ...), so a settings value can never make the
// program read a local file or speak another protocol.
std::optional<std::string> ics_request_address(std::string_view address);

// Whether the settings give a calendar file address at all (blanks are none).
bool ics_address_set(const settings::MediaSettings& media);

// GET of the address with no header of our own, TLS verified, redirects
// (at most 5) followed only to http and https, the body capped at max_bytes.
// A reply outside 2xx is a failure. Blocks for up to the time-out.
IcsDownload download_ics(std::string_view address, const IcsDownloadLimits& limits = {});

// ---------------------------------------------------------------------------
// The account side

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

// ---------------------------------------------------------------------------
// The run

// What a run talks to; each empty member takes the real one.
struct CalendarSyncDeps {
    std::shared_ptr<GoogleCalendarSource> google;              // the installed source
    std::function<IcsDownload(const std::string&)> download;  // download_ics with its limits
    std::function<std::int64_t()> now_key;                    // current_ics_key
};

CalendarResult sync_calendar(const CalendarHandles& caches, const settings::MediaSettings& media,
                             const CalendarSyncDeps& deps = {});

// Runs the sync with the current settings (load_settings) and the context's
// caches, swaps the result into the services state's calendar section and
// returns the snapshot taken with that swap.
ServicesSnapshot refresh_calendar(const AppContext& context, const CalendarSyncDeps& deps = {});

}  // namespace lumox::services
