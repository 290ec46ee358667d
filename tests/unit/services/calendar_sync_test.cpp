/*
 * Runs sync_calendar and refresh_calendar with scripted accounts, a fixed clock and a scripted
 * download, and checks what a run returns as well as what it leaves in the shared caches. A run
 * asks the account for its status first: a connected account supplies the events, otherwise the
 * calendar address from the settings is downloaded and read. The caches carry state from one run
 * to the next, which is how a failed run can still show the last good events. The last two tests
 * also work with process-wide state, the installed account source and the settings caches, so they
 * put it back before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/calendar_events.h"
#include "support/fake_platform.h"
#include "services/app_context.h"
#include "services/calendar_sync.h"
#include "settings/store.h"

namespace {
using namespace lumox::services;
using lumox::settings::MediaSettings;

using lumox::test::kNowKey;

// What the cache holds before a run; a case that expects these events back shows that the run left
// the cache alone. For calendar files the number is a sort key in the form YYYYMMDDhhmmss, so
// midnight of Feb 28, 2025 is 20250228000000.
const std::vector<CalendarEvent> kOldEvents = {{"Kept from before", "Feb 28", 20250228000000}};
const std::vector<CalendarInfo> kOldCalendars = {{"work", "Work", false}};

// The entries are out of date order and one of them lies before the fixed clock, so the right
// answer needs both sorting and dropping what is past. "Sooner" has a date without a time, which
// covers the whole-day form.
const std::string kCalendarText =
    "BEGIN:VCALENDAR\r\n"
    "BEGIN:VEVENT\r\nSUMMARY:Later\r\nDTSTART:20250320T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nSUMMARY:Gone\r\nDTSTART:20250101T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nSUMMARY:Sooner\r\nDTSTART;VALUE=DATE:20250310\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";
// "Gone" is missing because its day is past. The whole-day entry gets the key of midnight and a
// label without a time; the timed one shows 20250320T090000 as "9:00 AM".
const std::vector<CalendarEvent> kCalendarEvents = {{"Sooner", "Mar 10", 20250310000000},
                                                    {"Later", "Mar 20, 9:00 AM", 20250320090000}};

// Builds new caches for one test. The handles are shared pointers, so the run writes into the same
// objects the test reads afterwards. The status starts as kCalendarNotRefreshed, which lets a test
// see that the run has replaced it.
CalendarHandles make_caches(std::vector<CalendarEvent> events, std::vector<CalendarInfo> calendars) {
    return {nullptr, std::make_shared<Guarded<std::vector<CalendarEvent>>>(std::move(events)),
            std::make_shared<Guarded<std::string>>(kCalendarNotRefreshed),
            std::make_shared<Guarded<std::vector<CalendarInfo>>>(std::move(calendars))};
}

MediaSettings media_with_url(std::string url) {
    MediaSettings media;
    media.calendar_url = std::move(url);
    return media;
}

TEST(CalendarSync, IcsPathStatusTextsAndCaches) {
    struct Case {
        const char* name;
        std::string url;
        // In order: whether the download worked, the body, and the error text. The cases without
        // an address leave it empty because nothing may ask for it.
        IcsDownload reply;
        std::string status;
        std::vector<CalendarEvent> events;  // of the result and in the cache afterwards
        bool downloads;
    };
    // A std::string rather than the constant itself, so that the table can append the reason with
    // +.
    const std::string failed = kIcsRefreshFailed;
    const std::vector<Case> cases = {
        {"no address", "", {}, kNoCalendarSource, kOldEvents, false},
        {"blank address", " \t\n", {}, kNoCalendarSource, kOldEvents, false},
        {"download fails", "https://cal.example/a.ics", {false, "", "Could not resolve host: cal.example"},
         failed + "Could not resolve host: cal.example", kOldEvents, true},
        {"not a calendar", "https://cal.example/a.ics", {true, "<html>Please sign in</html>", ""},
         failed + "the address did not return an iCalendar file", kOldEvents, true},
        {"good file", "  https://cal.example/a.ics  ", {true, kCalendarText, ""}, kCalendarReady, kCalendarEvents, true},
        {"only past events", "https://cal.example/a.ics",
         {true, "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Old\nDTSTART:20200101\nEND:VEVENT\nEND:VCALENDAR\n", ""},
         kCalendarReady, {}, true},
    };
    // Each case gets its own caches, so the events one case stores cannot pass for the kept events
    // of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarHandles caches = make_caches(kOldEvents, kOldCalendars);
        std::vector<std::string> asked;
        CalendarSyncDeps deps;
        deps.google = no_google_account();
        // A fixed clock keeps the split between past and coming events the same on whatever day
        // the test runs.
        deps.now_key = [] { return kNowKey; };
        // Captures by reference, which holds because the lambda is called within this pass of the
        // loop, while c and asked are alive.
        deps.download = [&](const std::string& url) {
            asked.push_back(url);
            return c.reply;
        };

        CalendarResult result = sync_calendar(caches, media_with_url(c.url), deps);

        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.events, c.events);
        // The cache must equal the result in failing cases too: there both are still kOldEvents.
        // In the "only past events" case both are empty, since a readable file without coming
        // events is a success and replaces the old ones.
        EXPECT_EQ(caches.events->get(), c.events);
        EXPECT_EQ(caches.status->get(), c.status);
        // The file path never touches the calendar list; the result carries a copy.
        EXPECT_EQ(result.calendars, kOldCalendars);
        EXPECT_EQ(caches.calendars->get(), kOldCalendars);
        EXPECT_FALSE(result.connected);
        EXPECT_EQ(result.account_label, "");
        // Comparing the whole list checks the number of downloads along with the address: one
        // request where a download is due, none for an empty or blank address. " \t\n" trims to
        // nothing and so counts as no address.
        const std::vector<std::string> expected_asks =
            c.downloads ? std::vector<std::string>{"https://cal.example/a.ics"} : std::vector<std::string>{};
        EXPECT_EQ(asked, expected_asks);  // the address trimmed
    }
}

// A rule whose repeats the reading's budgets cut short may miss days on the
// card: the status says how many events, the log names them.
TEST(CalendarSync, EventsCutShortAreCountedAndNamed) {
    CalendarHandles caches = make_caches({}, {});
    CalendarSyncDeps deps;
    deps.google = no_google_account();
    deps.now_key = [] { return kNowKey; };
    deps.download = [](const std::string&) {
        // February never has a 30th, so the SECONDLY rule finds no match however long it is
        // searched, and the budget has to stop it. The DAILY rule has some five years of repeats
        // to pass before it reaches the present, and must still fit.
        return IcsDownload{true,
                           "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:s\r\nSUMMARY:Every second\r\n"
                           "DTSTART:20200101T000000Z\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Daily\r\nDTSTART:20200101T090000Z\r\n"
                           "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                           ""};
    };
    // The names go to standard output, so the capture has to enclose the run.
    testing::internal::CaptureStdout();
    const CalendarResult result = sync_calendar(caches, media_with_url("https://cal.example/a.ics"), deps);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.status, "Ready (1 recurring event shown in part: too many repeats to expand)");
    EXPECT_NE(said.find("[CALENDAR] Too many repeats to expand in full: \"Every second\""), std::string::npos) << said;
    EXPECT_EQ(said.find("\"Daily\""), std::string::npos) << said;
    // The daily event is still delivered: one rule cut short does not cost the others their days.
    EXPECT_FALSE(result.events.empty());
}

TEST(CalendarSync, LastGoodEventsSurviveAFailureAfterASuccess) {
    CalendarHandles caches = make_caches({}, {});
    // The download lambda refers to this variable, so assigning to it below changes what the next
    // run receives.
    IcsDownload reply{true, kCalendarText, ""};
    CalendarSyncDeps deps;
    deps.google = no_google_account();
    deps.now_key = [] { return kNowKey; };
    deps.download = [&](const std::string&) { return reply; };
    const MediaSettings media = media_with_url("https://cal.example/a.ics");

    EXPECT_EQ(sync_calendar(caches, media, deps).events, kCalendarEvents);
    reply = {false, "", "Operation timed out after 5000 milliseconds with 0 bytes received"};
    // The same caches are used again. They began empty, so the events in this result can only come
    // from the first run.
    CalendarResult failed = sync_calendar(caches, media, deps);
    EXPECT_EQ(failed.status, std::string(kIcsRefreshFailed) + reply.error);
    EXPECT_EQ(failed.events, kCalendarEvents);
    // Clearing the address later keeps them too.
    CalendarResult none = sync_calendar(caches, media_with_url(""), deps);
    EXPECT_EQ(none.status, kNoCalendarSource);
    EXPECT_EQ(none.events, kCalendarEvents);
    EXPECT_EQ(caches.status->get(), kNoCalendarSource);
}

// A connected account, scripted.
class ScriptedGoogleAccount : public GoogleCalendarSource {
public:
    // A test sets the replies before the run and reads the counters and recorded requests after
    // it.
    bool connected = true;
    std::string label = "me@example.com";
    // No value means the fetch failed; an empty vector is a successful reply without calendars. A
    // test that leaves it unset therefore scripts a failing list.
    std::optional<std::vector<CalendarInfo>> list;
    GoogleEventsFetch events;
    int status_calls = 0, list_calls = 0;
    // One entry per call, holding the ids of that call, so a comparison covers both the number of
    // calls and their arguments.
    std::vector<std::vector<std::string>> event_requests;

    GoogleAccountStatus status() override {
        ++status_calls;
        return {connected, label};
    }
    std::optional<std::vector<CalendarInfo>> fetch_calendar_list() override {
        ++list_calls;
        return list;
    }
    GoogleEventsFetch fetch_events(const std::vector<std::string>& ids) override {
        event_requests.push_back(ids);
        return events;
    }
};

TEST(CalendarSync, AccountPathCachesAndStatus) {
    const std::vector<CalendarInfo> fetched = {{"me@example.com", "Me", true},
                                               {"virtual_birthdays", "Birthdays", false},
                                               {"virtual_tasks", "Tasks", false}};
    // For account events the key is in Unix seconds: 1741564800 is midnight UTC of Mar 10, 2025.
    // "A" has key 0 and sorts to the front. "B" and "C" share a key and must keep the order they
    // arrived in.
    const std::vector<CalendarEvent> google_events = {{"B", "Mar 10", 1741564800}, {"A", "", 0}, {"C", "", 1741564800}};
    const std::vector<CalendarEvent> sorted = {{"A", "", 0}, {"B", "Mar 10", 1741564800}, {"C", "", 1741564800}};
    struct Case {
        const char* name;
        std::vector<CalendarInfo> cached_calendars;
        std::optional<std::vector<CalendarInfo>> list_reply;
        // Empty means that the fetch of the events succeeded.
        std::string events_error;
        int list_calls;
        std::vector<CalendarInfo> calendars;  // of the result and in the cache afterwards
        std::string status;
        std::vector<CalendarEvent> events;
    };
    // The list is fetched when the cached one is empty. Its failure leaves the status at
    // kCalendarReady, while a failure of the events goes into the status with its reason.
    const std::vector<Case> cases = {
        {"first sync fetches the list", {}, fetched, "", 1, fetched, kCalendarReady, sorted},
        {"a filled list is not fetched again", kOldCalendars, fetched, "", 0, kOldCalendars, kCalendarReady, sorted},
        {"a failed list fetch is silent", {}, std::nullopt, "", 1, {}, kCalendarReady, sorted},
        {"failed events keep the cached ones", {}, fetched, "Google Calendar is not connected", 1, fetched,
         std::string(kGoogleRefreshFailed) + "Google Calendar is not connected", kOldEvents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto google = std::make_shared<ScriptedGoogleAccount>();
        google->list = c.list_reply;
        // The failing case carries events as well as an error, so getting kOldEvents back proves
        // that the error decides and the events beside it are not used.
        google->events = {google_events, c.events_error};
        CalendarHandles caches = make_caches(kOldEvents, c.cached_calendars);
        CalendarSyncDeps deps;
        deps.google = google;
        deps.download = [](const std::string&) -> IcsDownload {
            ADD_FAILURE() << "an account sync must not download the file";
            return {};
        };
        // An address is set on purpose: with a connected account the file must not be asked for,
        // even though it could be.
        MediaSettings media = media_with_url("https://cal.example/a.ics");
        media.google_calendar_ids = {"work", "virtual_birthdays"};

        CalendarResult result = sync_calendar(caches, media, deps);

        EXPECT_EQ(google->list_calls, c.list_calls);
        // One request with the ids exactly as the settings have them. "work" is passed on although
        // the fetched list does not contain it.
        EXPECT_EQ(google->event_requests, std::vector<std::vector<std::string>>{media.google_calendar_ids});
        EXPECT_EQ(result.calendars, c.calendars);
        EXPECT_EQ(caches.calendars->get(), c.calendars);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(caches.status->get(), c.status);
        EXPECT_EQ(result.events, c.events);
        EXPECT_EQ(caches.events->get(), c.events);
        EXPECT_TRUE(result.connected);
        EXPECT_EQ(result.account_label, "me@example.com");
    }
}

TEST(CalendarSync, AccountStateIsTakenAtTheEndOfTheRun) {
    // The account is disconnected while the run is under way: the result says so.
    struct Disconnecting : ScriptedGoogleAccount {
        // Called between the two status calls of a run: the first still says connected and leads
        // into the account path, the second sees the account gone.
        GoogleEventsFetch fetch_events(const std::vector<std::string>& ids) override {
            connected = false;
            label.clear();
            return ScriptedGoogleAccount::fetch_events(ids);
        }
    };
    auto google = std::make_shared<Disconnecting>();
    google->list = std::vector<CalendarInfo>{};
    CalendarHandles caches = make_caches({}, {});
    CalendarSyncDeps deps;
    deps.google = google;
    CalendarResult result = sync_calendar(caches, MediaSettings{}, deps);
    // The status stays ready because the events did arrive; it describes the fetch, while
    // connected describes the account at the end.
    EXPECT_EQ(result.status, kCalendarReady);
    EXPECT_FALSE(result.connected);
    EXPECT_EQ(result.account_label, "");
    // One call chooses the path, the other fills connected and account_label. Reusing the first
    // answer would report an account that is already gone.
    EXPECT_EQ(google->status_calls, 2);
}

TEST(CalendarSync, WithoutAnInstalledSourceNoAccountIsConnected) {
    // Installing null takes the source away, yet google_calendar_source() still returns an object
    // whose status can be asked, so callers need no null check.
    install_google_calendar_source(nullptr);
    GoogleAccountStatus status = google_calendar_source()->status();
    EXPECT_FALSE(status.connected);
    EXPECT_EQ(status.account_label, "");

    auto google = std::make_shared<ScriptedGoogleAccount>();
    google->list = std::vector<CalendarInfo>{};
    install_google_calendar_source(google);
    CalendarHandles caches = make_caches({}, {});
    // Without a deps argument the run uses the installed source, which is what this call and the
    // one after the removal tell apart.
    EXPECT_TRUE(sync_calendar(caches, MediaSettings{}).connected);
    install_google_calendar_source(nullptr);
    EXPECT_FALSE(sync_calendar(caches, MediaSettings{}).connected);
}

TEST(CalendarSync, RefreshUsesTheCurrentSettingsAndPublishesTheResult) {
    lumox::test::FakePlatform platform;
    // Settings are cached for the whole process; without the reset, values read by an earlier test
    // could hide the file written below.
    lumox::settings::reset_settings_caches();
    std::filesystem::create_directories(platform.tmp / "config/LumoxVedudo");
    lumox::test::write_file(platform.tmp / "config/LumoxVedudo/settings.json",
                            R"({"media": {"calendar_url": "webcal://cal.example/team.ics"}})");

    AppStates states;
    states.event_bus = std::make_shared<lumox::EventBus>();
    states.services = make_services_state();
    // The start-up settings copy has no address; the current file does.
    AppContext context = assemble_app_context(lumox::settings::LumoxSettings{}, states);
    std::vector<std::string> asked;
    CalendarSyncDeps deps;
    deps.google = no_google_account();
    deps.now_key = [] { return kNowKey; };
    deps.download = [&](const std::string& url) {
        asked.push_back(url);
        return IcsDownload{true, kCalendarText, ""};
    };

    ServicesSnapshot snapshot = refresh_calendar(context, deps);

    // The webcal address reaches the download function unchanged, so turning it into something
    // that can be fetched is not done before this point.
    EXPECT_EQ(asked, std::vector<std::string>{"webcal://cal.example/team.ics"});
    EXPECT_EQ(snapshot.calendar.status, kCalendarReady);
    EXPECT_EQ(snapshot.calendar.events, kCalendarEvents);
    // The result must arrive in three places: the returned snapshot, the shared services state,
    // and the caches the next run starts from.
    EXPECT_EQ(states.services->snapshot().calendar, snapshot.calendar);
    EXPECT_EQ(context.calendar.events->get(), kCalendarEvents);
    EXPECT_EQ(context.calendar.status->get(), kCalendarReady);
    // Drops the settings read from this test's temporary folder, so that later tests do not see
    // them.
    lumox::settings::reset_settings_caches();
}

}  // namespace
