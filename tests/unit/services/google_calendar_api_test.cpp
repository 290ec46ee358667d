// The Google half of the calendar sync: reading the API's replies, and whole
// syncs against the fake Google, hostile answers included.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "services/google_calendar_api.h"
#include "services/google_sign_in.h"
#include "services/google_token.h"
#include "support/calendar_events.h"
#include "support/fake_google.h"
#include "support/fake_platform.h"
#include "util/civil_time.h"

namespace {
using namespace lumox::services;
using lumox::test::summaries;
using namespace std::chrono_literals;

TEST(GoogleCalendarApi, Rfc3339Instants) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> unix_seconds;
    };
    // The instant that the valid spellings below stand for: 15:00 at +01:00 and 09:30 at -04:30
    // are both 14:00 UTC.
    const std::int64_t base = lumox::unix_from_utc(2025, 3, 10, 14, 0, 0);
    // Fractions of a second are dropped, and a small t and z are accepted. Refused are a day that
    // does not exist, hour 24, an offset without its colon, a missing offset, and any text after
    // the end.
    const Case cases[] = {
        {"2025-03-10T15:00:00+01:00", base},
        {"2025-03-10T14:00:00Z", base},
        {"2025-03-10T09:30:00-04:30", base},
        {"2025-03-10T14:00:00.250Z", base},
        {"2025-03-10t14:00:00z", base},
        {"2025-03-10", std::nullopt},
        {"2025-03-10T14:00:00", std::nullopt},       // no offset
        {"2025-02-30T14:00:00Z", std::nullopt},
        {"2025-03-10T24:00:00Z", std::nullopt},
        {"2025-03-10T14:00:00+0100", std::nullopt},
        {"2025-03-10T14:00:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_rfc3339(c.text), c.unix_seconds) << c.text;
}

TEST(GoogleCalendarApi, EventsOfAReply) {
    // Labels are written in local time. With the zone at UTC, 15:00+01:00 has to appear as "2:00
    // PM".
    lumox::test::ScopedEnv tz("TZ", "UTC0");
    tzset();
    const EventsPage page = events_page_from_json(R"({"items":[
        {"summary":"Timed","start":{"dateTime":"2025-03-10T15:00:00+01:00"}},
        {"summary":"Whole day","start":{"date":"2025-03-10"}},
        {"start":{"dateTime":"2025-03-11T09:05:00Z"}},
        {"summary":"","start":null},
        {"summary":"Odd start","start":{"date":"soon"}},
        {"summary":"Extra keys","kind":"calendar#event","start":{"dateTime":"2025-03-12T00:00:00Z","timeZone":"X"}}
    ],"nextPageToken":"ignored"})");
    ASSERT_EQ(page.error, "");
    // A missing summary becomes "Untitled event", while an empty one stays empty. A start that is
    // null gives no label and key 0; a date that cannot be read keeps its text as the label, also
    // with key 0. The events stay in the order of the reply, since sorting is not done here.
    const std::vector<CalendarEvent> expected = {
        {"Timed", "Mar 10, 2:00 PM", lumox::unix_from_utc(2025, 3, 10, 14), false},
        {"Whole day", "Mar 10", lumox::unix_from_utc(2025, 3, 10), true},
        {"Untitled event", "Mar 11, 9:05 AM", lumox::unix_from_utc(2025, 3, 11, 9, 5), false},
        {"", "", 0, false},
        {"Odd start", "soon", 0, false},
        {"Extra keys", "Mar 12, 12:00 AM", lumox::unix_from_utc(2025, 3, 12), false},
    };
    EXPECT_EQ(page.events, expected);
    // Cut-off text, a top level that is not an object, items that are not an array, and an item
    // that is not an object each make the whole page an error.
    for (const char* bad : {"{\"items\":[", "[]", "{\"items\":{}}", "{\"items\":[5]}"})
        EXPECT_FALSE(events_page_from_json(bad).error.empty()) << bad;
    // A reply without items is an empty page and not an error.
    EXPECT_TRUE(events_page_from_json("{}").events.empty());
}

TEST(GoogleCalendarApi, CalendarListPagesAndTheAddedEntries) {
    const CalendarListPage page = calendar_list_page_from_json(
        R"({"items":[{"id":"a@x","summary":"A","primary":true},{"id":"b","summary":"B","color":"#fff"}],"nextPageToken":"n"})");
    // Unknown keys such as color are passed over, and an entry without primary counts as not
    // primary.
    EXPECT_EQ(page.items, (std::vector<CalendarInfo>{{"a@x", "A", true}, {"b", "B", false}}));
    EXPECT_EQ(page.next_page_token, "n");
    // A calendar needs both its id and its summary. This is stricter than for events, where a
    // missing summary gets a default text.
    for (const char* bad : {R"({"items":[{"summary":"no id"}]})", R"({"items":[{"id":"no summary"}]})", "{", "7"})
        EXPECT_FALSE(calendar_list_page_from_json(bad).error.empty()) << bad;

    struct Case {
        std::size_t size;
        std::vector<std::string> ids;
    };
    // The two added entries go in after the first two calendars, or at the end if there are fewer:
    // with four calendars they land between c1 and c2.
    const Case cases[] = {
        {0, {kVirtualBirthdays, kVirtualTasks}},
        {1, {"c0", kVirtualBirthdays, kVirtualTasks}},
        {2, {"c0", "c1", kVirtualBirthdays, kVirtualTasks}},
        {4, {"c0", "c1", kVirtualBirthdays, kVirtualTasks, "c2", "c3"}},
    };
    for (const Case& c : cases) {
        std::vector<CalendarInfo> list;
        for (std::size_t i = 0; i < c.size; ++i) list.push_back({"c" + std::to_string(i), "C", false});
        add_virtual_calendars(list);
        std::vector<std::string> ids;
        for (const auto& info : list) ids.push_back(info.id);
        EXPECT_EQ(ids, c.ids) << c.size;
    }
}

// A reply of n calendar or event entries: {"id":"c<i>","summary":"C<i>"}.
std::string reply_of(std::size_t n, std::size_t first = 0, const std::string& next = "") {
    std::string items;
    // Numbering starts at first, so successive pages can carry different ids: with 250 to a page,
    // the second page starts at c250.
    for (std::size_t i = first; i < first + n; ++i)
        items += (items.empty() ? "" : ",") + std::string(R"({"id":"c)") + std::to_string(i) + R"(","summary":"C)" +
                 std::to_string(i) + R"(","start":{"date":"2025-03-10"}})";
    return R"({"items":[)" + items + "]" + (next.empty() ? "" : R"(,"nextPageToken":")" + next + "\"") + "}";
}

TEST(GoogleCalendarApi, APageKeepsNoMoreThanOnePageOfEntries) {
    // Google sends at most 250 entries a page; a server that sends more
    // costs no memory for them: they are dropped as they are read.
    const CalendarListPage list = calendar_list_page_from_json(reply_of(400, 0, "n"));
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.items.size(), kMaxListItemsPerPage);
    EXPECT_EQ(list.items.back().id, "c" + std::to_string(kMaxListItemsPerPage - 1));
    // The token stands behind the surplus entries, so this shows that the reader drops them and
    // still reads the reply to its end.
    EXPECT_EQ(list.next_page_token, "n");
    const EventsPage events = events_page_from_json(reply_of(400));
    ASSERT_EQ(events.error, "");
    ASSERT_EQ(events.events.size(), kMaxCalendarEvents);
    EXPECT_EQ(events.events.back().summary, "C" + std::to_string(kMaxCalendarEvents - 1));
    // What lies past the cap is not looked at: a full page with a wrong
    // entry after it is a full page.
    std::string full = reply_of(kMaxListItemsPerPage);
    // The reply ends in "]}", so two characters before the end is just inside the array, where
    // ",7" adds an entry that would be an error within the cap.
    full.insert(full.size() - 2, ",7");
    EXPECT_EQ(calendar_list_page_from_json(full).items.size(), kMaxListItemsPerPage);
}

TEST(GoogleCalendarApi, TheCalendarListKeepsAtMostItsCap) {
    lumox::test::FakePlatform platform;
    // The token expires long after the fixed time of the client below, so no renewal is sent that
    // would be counted among the page requests.
    ASSERT_EQ(save_google_calendar_token({"ya29", "1//r", 4'000'000'000, "a@x", {}}), "");
    std::vector<std::string> asked;
    GoogleClient client;
    client.config.calendar_base = "http://calendar.test";
    client.now = [] { return 1'750'000'000; };
    client.send = [&](const HttpRequest& r) {
        // Full pages without end, as a server with thousands of calendars.
        asked.push_back(r.url);
        // The address has been added already, so the index of the page is the count less one. Each
        // page names a further token, so the list has no end of its own and the cap must stop the
        // reading.
        const std::size_t page = asked.size() - 1;
        return HttpReply{true, 200, reply_of(kMaxListItemsPerPage, page * kMaxListItemsPerPage, "p" + std::to_string(page + 1)), {}};
    };
    GoogleApiCalendarSource source(client);
    const auto calendars = source.fetch_calendar_list();
    ASSERT_TRUE(calendars);
    // The cap counts the calendars from the server; the two added entries come on top of it.
    EXPECT_EQ(calendars->size(), kMaxCalendars + 2);  // with Birthdays and Tasks
    // The added entries sit near the front, so the last one is still a real calendar, the final
    // one within the cap.
    EXPECT_EQ(calendars->back().id, "c" + std::to_string(kMaxCalendars - 1));
    // Division rounded up: a cap of 600 with 250 to a page would give (600 + 249) / 250 = 3
    // requests.
    EXPECT_EQ(asked.size(), (kMaxCalendars + kMaxListItemsPerPage - 1) / kMaxListItemsPerPage);  // no page past it
}

TEST(GoogleCalendarApi, EventsAddressUsesTheLocalOffsetAndTheBirthdayType) {
    // A POSIX zone gives the hours to add to reach UTC, so the minus sign means east: XST-05:30 is
    // UTC+05:30.
    lumox::test::ScopedEnv tz("TZ", "XST-05:30");
    tzset();
    GoogleServiceConfig config;
    config.calendar_base = "http://h";
    const std::int64_t now = lumox::unix_from_utc(2025, 3, 10, 12);
    // 12:00 UTC is 17:30 in this zone. The window runs from 180 days before now to 185 days after
    // it, a full year in all. The + of the offset has to be written as %2B, because a bare + in a
    // query can be read as a space.
    EXPECT_EQ(events_address(config, "team@group.x", now),
              "http://h/calendar/v3/calendars/team%40group.x/events?singleEvents=true&orderBy=startTime"
              "&timeMin=2024-09-11T17%3A30%3A00%2B05%3A30&timeMax=2025-09-11T17%3A30%3A00%2B05%3A30&maxResults=250");
    // Birthdays have no calendar of their own: they are asked from the primary one, and the
    // eventTypes filter at the end of the address sets them apart.
    EXPECT_EQ(events_address(config, kVirtualBirthdays, now).substr(0, 37), "http://h/calendar/v3/calendars/primar");
    const std::string birthdays = events_address(config, kVirtualBirthdays, now);
    EXPECT_EQ(birthdays.substr(birthdays.size() - 35), "&maxResults=250&eventTypes=birthday");
    // The page token comes from the server and may hold any character, so it is encoded: the space
    // becomes %20 and the slash %2F.
    EXPECT_EQ(calendar_list_address(config, std::string("a b/c")),
              "http://h/calendar/v3/users/me/calendarList?maxResults=250&showHidden=true&pageToken=a%20b%2Fc");
}

// ---------------------------------------------------------------------------
// Whole syncs against the fake.

const std::vector<CalendarEvent> kShownBefore = {{"Shown before", "Jan 01", 1, false}};

// Holds what one whole sync needs: a temporary platform for the stored token, the fake Google, and
// caches that already show an event. A test calls connect first, then may change the fake's
// behaviour through control, and then calls sync as often as it needs.
struct SyncFixture {
    lumox::test::FakePlatform platform;
    lumox::test::FakeGoogle google;
    CalendarHandles caches{nullptr, std::make_shared<Guarded<std::vector<CalendarEvent>>>(kShownBefore),
                           std::make_shared<Guarded<std::string>>(kCalendarNotRefreshed),
                           std::make_shared<Guarded<std::vector<CalendarInfo>>>()};

    GoogleClient client() const { return google.client(); }
    CalendarSyncDeps deps() {
        CalendarSyncDeps d;
        // A new source for every sync, so what one run passes to the next has to go through the
        // caches or the stored token.
        d.google = std::make_shared<GoogleApiCalendarSource>(client());
        return d;
    }
    // Goes through the real sign-in, with a scripted browser that opens the consent address. It
    // returns void because ASSERT_EQ can only be used in such a function.
    void connect() {
        auto browser = std::make_shared<lumox::test::ScriptedBrowser>(
            [](const std::string& consent) { (void)lumox::test::browse(consent); });
        ASSERT_EQ(sign_in_to_google({client(), browser, {20s, 2s}}), "");
        browser->finish();
    }
    // Without ids the events of the primary calendar are fetched.
    CalendarResult sync(std::vector<std::string> ids = {}) {
        lumox::settings::MediaSettings media;
        media.google_calendar_ids = std::move(ids);
        return sync_calendar(caches, media, deps());
    }
    // Counts the logged requests that begin with the given method and path, whatever their query
    // is.
    long count(const std::string& prefix) {
        const auto log = google.requests();
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST(GoogleCalendarSync, ListOnceThenEventsOfTheChosenCalendars) {
    SyncFixture f;
    f.connect();
    const CalendarResult first = f.sync();
    EXPECT_EQ(first.status, kCalendarReady);
    EXPECT_TRUE(first.connected);
    // The number includes the added Birthdays and Tasks.
    EXPECT_EQ(first.calendars.size(), 5u);
    EXPECT_EQ(summaries(first.events), std::vector<std::string>{"Team standup"});
    EXPECT_EQ(f.caches.events->get(), first.events);

    const CalendarResult second =
        f.sync({"holidays@group.calendar.example", kVirtualTasks, "work@group.calendar.example", kVirtualBirthdays});
    EXPECT_EQ(second.status, kCalendarReady);
    std::vector<std::string> got = summaries(second.events);
    // Sorted by name because the test is about which events come, not about their order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Founders Day", "Grace's birthday", "Quarterly review"}));
    // The second sync finds the cached list filled and does not ask again, so the two requests are
    // the two pages of the first sync.
    EXPECT_EQ(f.count("GET /calendar/v3/users/me/calendarList"), 2);  // two pages, once per connection
    EXPECT_EQ(f.count("GET /calendar/v3/calendars/primary/events"), 2);  // primary, then the birthdays
    // A successful sync records its time in the stored token; the failing syncs in the next test
    // must leave it unset.
    EXPECT_TRUE(load_google_calendar_token().token.last_synced);
}

TEST(GoogleCalendarSync, HostileAnswersKeepTheEventsShownBefore) {
    struct Case {
        const char* control;
        std::string status_start;
    };
    const std::string failed = kGoogleRefreshFailed;
    const Case cases[] = {
        {R"({"events":"malformed"})", failed},
        {R"({"events":"500"})", failed + "calendar primary: status code 500"},
        {R"({"events":"huge"})", failed + "the reply is larger than"},
        {R"({"events":"slow"})", failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        SyncFixture f;
        // Signing in comes before the fake is told to misbehave, so the failure hits the sync and
        // not the sign-in.
        f.connect();
        f.google.control(c.control);
        const CalendarResult result = f.sync();
        EXPECT_EQ(result.status.rfind(c.status_start, 0), 0u) << result.status;
        // The prefix alone is not enough: a reason has to follow it, also in the cases that do not
        // spell it out.
        EXPECT_GT(result.status.size(), failed.size());
        EXPECT_EQ(result.events, kShownBefore);
        EXPECT_EQ(f.caches.events->get(), kShownBefore);
        EXPECT_EQ(f.caches.status->get(), result.status);
        // Bad answers to the events request do not end the connection; the account stays usable
        // for the next sync.
        EXPECT_TRUE(result.connected);
        EXPECT_FALSE(load_google_calendar_token().token.last_synced);
    }
}

TEST(GoogleCalendarSync, HostileCalendarListsAreSkippedSilently) {
    struct Case {
        const char* control;
        std::vector<std::string> names;
    };
    // A list that cannot be read gives no calendars at all, not even the added two. A valid but
    // empty list still gets Birthdays and Tasks.
    const Case cases[] = {
        {R"({"list":"malformed"})", {}},
        {R"({"list":"huge"})", {}},
        {R"({"list":"slow"})", {}},
        {R"({"list":"repeat_token"})", {"Ada", "Birthdays", "Tasks"}},  // the repeated token ends the list, the
                                                                           // repeated calendar is listed once
        {R"({"list":"empty"})", {"Birthdays", "Tasks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        SyncFixture f;
        f.connect();
        f.google.control(c.control);
        const CalendarResult result = f.sync();
        std::vector<std::string> names;
        for (const auto& info : result.calendars) names.push_back(info.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(result.status, kCalendarReady);  // the events came all the same
    }
}

TEST(GoogleCalendarSync, A401RenewsTheTokenOnce) {
    SyncFixture f;
    f.connect();
    const std::string before = load_google_calendar_token().token.access_token;
    // The fake now refuses the access token in use, so the sync has to renew it and ask again
    // before it can succeed.
    f.google.control(R"({"expire_access":true})");
    const CalendarResult result = f.sync();
    EXPECT_EQ(result.status, kCalendarReady);
    EXPECT_EQ(summaries(result.events), std::vector<std::string>{"Team standup"});
    EXPECT_NE(load_google_calendar_token().token.access_token, before);
    EXPECT_EQ(f.count("POST /token"), 2);  // the sign-in and one renewal

    // Here a single events request is refused with 401; repeating it after a renewal must be
    // enough.
    f.google.control(R"({"events":"401_once"})");
    EXPECT_EQ(f.sync().status, kCalendarReady);
}

// The disk is full when the renewed token is to be written: the sync goes on
// with it, the failure is said, and the rest of the run keeps using it.
TEST(GoogleCalendarSync, ARenewedTokenThatCannotBeWrittenIsUsedForTheRun) {
    SyncFixture f;
    f.connect();
    const std::string file = google_calendar_file_path().path;
    // The file as the sign-in left it. Its size sets the limit below, and its content must be
    // unchanged after the failed write.
    const std::string written = lumox::test::read_file(file);
    const std::string before = load_google_calendar_token().token.access_token;
    f.google.control(R"({"expire_access":true})");
    // No file of this process may grow as large as the token's: a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG, the "File too large" expected
    // below; by default the signal would end the process.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    // One byte less than the present file, so a token of the same size no longer fits. Lowering
    // just the soft limit lets the process raise it again without special rights.
    full.rlim_cur = written.size() - 1;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const CalendarResult result = f.sync();
    // Lifted right after the sync and before any check, so that nothing but the sync runs under
    // the limit.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.status, kCalendarReady);
    EXPECT_EQ(summaries(result.events), std::vector<std::string>{"Team standup"});
    EXPECT_NE(said.find("[CALENDAR] could not write google_calendar.json: File too large; the renewed token is used "
                        "for this run"),
              std::string::npos)
        << said;
    EXPECT_EQ(lumox::test::read_file(file), written);
    // The file still holds the old token, so the renewed one must come from memory: loading
    // prefers it to what is on disk.
    const std::string renewed = load_google_calendar_token().token.access_token;
    EXPECT_NE(renewed, before);
    // The next sync uses it as it is: no renewal.
    EXPECT_EQ(f.sync().status, kCalendarReady);
    // Still the sign-in and one renewal. Had the next sync gone back to the token in the file, the
    // fake would have refused it and a third request would show.
    EXPECT_EQ(f.count("POST /token"), 2);
    // Written once the disk takes it again.
    f.google.control(R"({"expire_access":true})");
    EXPECT_EQ(f.sync().status, kCalendarReady);
    // Reads the file directly and compares it with the loaded token, which shows that the new
    // renewal reached the disk and was not just kept in memory.
    EXPECT_EQ(token_from_json(lumox::test::read_file(file)).token->access_token,
              load_google_calendar_token().token.access_token);
}

TEST(GoogleCalendarSync, ARevokedGrantLeavesTheAccountNotConnected) {
    SyncFixture f;
    f.connect();
    // Both are needed: the refused access token forces a renewal, and the revoked grant makes that
    // renewal fail.
    f.google.control(R"({"revoke":true,"expire_access":true})");
    const CalendarResult result = f.sync();
    EXPECT_EQ(result.status.rfind(kGoogleRefreshFailed, 0), 0u) << result.status;
    EXPECT_FALSE(result.connected);
    EXPECT_EQ(result.events, kShownBefore);
    // The stored token is gone after the refusal, which is why the account state taken at the end
    // of the run says not connected. The events shown before stay in place.
    EXPECT_EQ(load_google_calendar_token().kind, TokenLoad::Kind::None);
}

}  // namespace
