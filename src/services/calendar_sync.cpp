#include "services/calendar_sync.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>

#include "services/ics_lines.h"
#include "settings/store.h"
#include "util/log.h"
#include "util/text.h"
#include "util/utf8.h"

namespace lumox::services {
namespace {


bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// The whole text as a non-negative decimal number; nothing for anything else.
std::optional<std::int64_t> digits_value(std::string_view s) {
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string_view month_abbrev_of(std::string_view two) {
    static constexpr std::string_view names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (two.size() == 2 && two[0] >= '0' && two[0] <= '1' && two[1] >= '0' && two[1] <= '9') {
        int m = (two[0] - '0') * 10 + (two[1] - '0');
        if (m >= 1 && m <= 12) return names[m - 1];
    }
    return {};
}

// The ASCII bytes of a piece cut from a DTSTART value at fixed offsets: a
// cut through a multi-byte character must not put half of it in the label.
std::string ascii_bytes(std::string_view piece) {
    std::string out;
    for (char c : piece)
        if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
    return out;
}

}  // namespace

std::int64_t ics_key_of(const CivilTime& t) {
    return ((((static_cast<std::int64_t>(t.year) * 100 + t.month) * 100 + t.day) * 100 + t.hour) * 100 +
            t.minute) * 100 +
           t.second;
}

std::int64_t current_ics_key() { return ics_key_of(local_civil_time(unix_now())); }

std::int64_t ics_start_key(std::string_view value) {
    std::string compact;
    compact.reserve(value.size());
    for (char c : value)
        if (c != 'T' && c != 'Z' && c != ' ') compact.push_back(c);
    if (compact.size() >= 14) return digits_value(std::string_view(compact).substr(0, 14)).value_or(0);
    if (compact.size() == 8) {
        auto date = digits_value(compact);
        return date ? *date * 1000000 : 0;
    }
    return 0;
}

std::string ics_start_label(std::string_view value) {
    if (value.size() < 8) return std::string(value);
    std::string label(month_abbrev_of(value.substr(4, 2)));
    label += ' ';
    label += ascii_bytes(value.substr(6, 2));
    std::size_t t = value.find('T');
    if (value.size() < 15 || t == std::string_view::npos) return label;

    std::string_view after = value.substr(t + 1);
    int hour = after.size() >= 2 ? static_cast<int>(digits_value(after.substr(0, 2)).value_or(0)) : 0;
    std::string_view minutes = after.size() >= 4 ? after.substr(2, 2) : std::string_view("00");
    bool pm = hour > 11;
    int shown = pm ? (hour == 12 ? 12 : hour - 12) : (hour == 0 ? 12 : hour);
    label += ", ";
    label += std::to_string(shown);
    label += ':';
    label += ascii_bytes(minutes);
    label += pm ? " PM" : " AM";
    return label;
}

bool is_icalendar_text(std::string_view text) {
    bool found = false;
    for_each_logical_line(text, [&](std::string_view line) {
        found = starts_with_nocase(line, "BEGIN:VCALENDAR");
        return !found;
    });
    return found;
}

void sort_and_cap_events(std::vector<CalendarEvent>& events) {
    if (events.size() >= 2)
        std::stable_sort(events.begin(), events.end(),
                         [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
    if (events.size() > kMaxCalendarEvents) events.resize(kMaxCalendarEvents);
}

// ---------------------------------------------------------------------------

namespace {

class NoGoogleAccount final : public GoogleCalendarSource {
public:
    GoogleAccountStatus status() override { return {}; }
    std::optional<std::vector<CalendarInfo>> fetch_calendar_list() override { return std::nullopt; }
    GoogleEventsFetch fetch_events(const std::vector<std::string>&) override {
        return {{}, "Google Calendar is not connected"};
    }
};

std::mutex& source_mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<GoogleCalendarSource>& installed_source() {
    static std::shared_ptr<GoogleCalendarSource> source = no_google_account();
    return source;
}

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
    std::vector<CalendarEvent> fresh = parse_ics_events(
        download.body, deps.now_key ? deps.now_key() : current_ics_key(), &cut_short, &cut_short_count);
    sort_and_cap_events(fresh);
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

std::shared_ptr<GoogleCalendarSource> no_google_account() { return std::make_shared<NoGoogleAccount>(); }

std::shared_ptr<GoogleCalendarSource> google_calendar_source() {
    std::lock_guard lock(source_mutex());
    return installed_source();
}

void install_google_calendar_source(std::shared_ptr<GoogleCalendarSource> source) {
    std::lock_guard lock(source_mutex());
    installed_source() = source ? std::move(source) : no_google_account();
}

CalendarResult sync_calendar(const CalendarHandles& caches, const settings::MediaSettings& media,
                             const CalendarSyncDeps& deps) {
    std::shared_ptr<GoogleCalendarSource> google = deps.google ? deps.google : google_calendar_source();
    CalendarResult result;
    result.status = kCalendarReady;
    result.events = copy_of(caches.events);
    result.calendars = copy_of(caches.calendars);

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
    GoogleAccountStatus account = google->status();
    result.connected = account.connected;
    result.account_label = std::move(account.account_label);
    return result;
}

ServicesSnapshot refresh_calendar(const AppContext& context, const CalendarSyncDeps& deps) {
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
