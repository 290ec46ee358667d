/*
 * Runs one calendar refresh from settings to published snapshot. refresh_calendar loads the
 * settings and calls sync_calendar, which starts from the cached events, then asks Google or goes
 * through sync_from_ics. Failures travel back as status text, and events are replaced only after a
 * successful read. The caches are locked one after the other, so a reader can briefly see new
 * events beside the previous status.
 */
#include "services/calendar_sync.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "settings/store.h"
#include "util/log.h"
#include "util/text.h"

namespace lumox::services {
namespace {

// A null cache reads as an empty value here, and store() drops writes to one, so a sync also runs
// with handles that were never filled.
template <class T>
T copy_of(const std::shared_ptr<Guarded<T>>& cache) {
    return cache ? cache->get() : T{};
}

template <class T>
void store(const std::shared_ptr<Guarded<T>>& cache, T value) {
    if (cache) cache->set(std::move(value));
}

// The .ics path; returns the run's status and, on success, replaces events.
std::string sync_from_ics(const CalendarHandles& caches, const settings::MediaSettings& media,
                          const CalendarSyncDeps& deps, std::vector<CalendarEvent>& events) {
    if (!ics_address_set(media)) return kNoCalendarSource;
    const std::string address(trim_ascii(media.calendar_url));
    IcsDownload download = deps.download ? deps.download(address) : download_ics(address);
    if (!download.ok) return kIcsRefreshFailed + download.error;
    // A server that answers with a login or error page says nothing about
    // the calendar: keep the last good events rather than replace them with
    // an empty list reported as success.
    if (!is_icalendar_text(download.body)) return std::string(kIcsRefreshFailed) + "the address did not return an iCalendar file";
    std::vector<std::string> cut_short;
    std::size_t cut_short_count = 0;
    // The count, not the number of names, decides between the plain and the extended status; with
    // a count of 1 it reads "Ready (1 recurring event shown in part: too many repeats to expand)".
    std::vector<CalendarEvent> fresh = parse_ics_events(
        download.body, deps.now_key ? deps.now_key() : current_ics_key(), &cut_short, &cut_short_count);
    sort_and_cap_events(fresh);
    // Copied before the move below empties fresh, so result and cache hold the same sorted, capped
    // list.
    events = fresh;
    store(caches.events, std::move(fresh));
    if (cut_short_count == 0) return kCalendarReady;
    // Repeats beyond the reading's budgets may be missing from the card: said, not hidden.
    for (const std::string& name : cut_short) log_line("[CALENDAR] Too many repeats to expand in full: \"" + name + "\"");
    return std::string(kCalendarReady) + " (" + std::to_string(cut_short_count) +
           (cut_short_count == 1 ? " recurring event" : " recurring events") +
           " shown in part: too many repeats to expand)";
}

}  // namespace

bool ics_address_set(const settings::MediaSettings& media) { return !trim_ascii(media.calendar_url).empty(); }

CalendarResult sync_calendar(const CalendarHandles& caches, const settings::MediaSettings& media,
                             const CalendarSyncDeps& deps) {
    std::shared_ptr<GoogleCalendarSource> google = deps.google ? deps.google : google_calendar_source();
    CalendarResult result;
    result.status = kCalendarReady;
    result.events = copy_of(caches.events);
    result.calendars = copy_of(caches.calendars);

    // A connected account rules out the calendar file: a failed Google fetch reports its error and
    // does not fall back to the address.
    if (google->status().connected) {
        if (result.calendars.empty()) {
            if (auto list = google->fetch_calendar_list()) {
                result.calendars = *list;
                store(caches.calendars, std::move(*list));
            }
        }
        GoogleEventsFetch fetched = google->fetch_events(media.google_calendar_ids);
        if (!fetched.error.empty()) {
            result.status = kGoogleRefreshFailed + fetched.error;
        } else {
            sort_and_cap_events(fetched.events);
            result.events = fetched.events;
            store(caches.events, std::move(fetched.events));
        }
    } else {
        result.status = sync_from_ics(caches, media, deps, result.events);
    }

    store(caches.status, result.status);
    // Asked again after the requests, so the result carries the connection as it stands now, not
    // as it stood when the source was chosen.
    GoogleAccountStatus account = google->status();
    result.connected = account.connected;
    result.account_label = std::move(account.account_label);
    return result;
}

ServicesSnapshot refresh_calendar(const AppContext& context, const CalendarSyncDeps& deps) {
    // Loaded anew because the context's own settings copy dates from start-up.
    settings::LumoxSettings current = settings::load_settings();
    CalendarResult result = sync_calendar(context.calendar, current.media, deps);
    if (!context.services) {
        ServicesSnapshot alone = default_services_state();
        alone.calendar = std::move(result);
        return alone;
    }
    return write_calendar(*context.services, std::move(result));
}

}  // namespace lumox::services
