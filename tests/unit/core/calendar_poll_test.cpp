/*
 * Runs single calendar polls from the settings file to the published state, with a loopback HTTP
 * server as the calendar host. context_reading() writes the address into a temporary settings file
 * and builds fresh states, and each test then captures stdout around calendar_poll_cycle(). The
 * log lines and the services state are checked together, once for a good reply and once for a 404.
 * Cached settings are dropped before and after, so one test's address does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/worker_loops.h"
#include "fakes/httplib_server.h"
#include "services/calendar_sync.h"
#include "settings/store.h"
#include "support/fake_platform.h"

namespace {
using namespace lumox::services;

// The context of a program whose settings name the calendar address.
AppContext context_reading(lumox::test::FakePlatform& platform, const std::string& address, AppStates& states) {
    // Must come before the poll reads its settings, or it could get values cached from an earlier
    // test.
    lumox::settings::reset_settings_caches();
    std::filesystem::create_directories(platform.tmp / "config/LumoxVedudo");
    // The address goes into the JSON unescaped, so it must hold no quotes or backslashes.
    lumox::test::write_file(platform.tmp / "config/LumoxVedudo/settings.json",
                            R"({"media": {"calendar_url": ")" + address + R"("}})");
    // With no Google source installed, the poll reads the calendar address.
    install_google_calendar_source(nullptr);
    states.event_bus = std::make_shared<lumox::EventBus>();
    states.services = make_services_state();
    // The settings passed here are defaults without the address, so the poll has to find it in the
    // file written above.
    return assemble_app_context(lumox::settings::LumoxSettings{}, states);
}

// One poll against a calendar file on a loopback server: the two log lines
// around the refresh, the count of the published events, and the result in
// the services state.
TEST(CalendarPoll, OneCycleRefreshesLogsAndCounts) {
    lumox::test::LoopbackHttplibServer server;
    server.routes().Get("/team.ics", [](const httplib::Request&, httplib::Response& res) {
        // The year 2999 keeps two events ahead of the clock whenever the test runs, and 1999 keeps
        // one behind it. Retro stands before Planning although it starts later, so the order of
        // the result shows sorting.
        res.set_content(
            "BEGIN:VCALENDAR\n"
            "BEGIN:VEVENT\nSUMMARY:Retro\nDTSTART:29991231T160000\nEND:VEVENT\n"
            "BEGIN:VEVENT\nSUMMARY:Planning\nDTSTART:29991230T100000\nEND:VEVENT\n"
            "BEGIN:VEVENT\nSUMMARY:Long ago\nDTSTART:19990101T100000\nEND:VEVENT\n"
            "END:VCALENDAR\n",
            "text/calendar");
    });
    server.start();

    lumox::test::FakePlatform platform;
    AppStates states;
    AppContext context = context_reading(platform, server.url("/team.ics"), states);

    // Capturing starts after the setup, so the exact comparison below sees the poll's output
    // alone.
    testing::internal::CaptureStdout();
    const std::size_t count = lumox::core::calendar_poll_cycle(context);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(count, 2u);
    EXPECT_EQ(out,
              "[CALENDAR-BG] Polling calendar events...\n"
              "[CALENDAR-BG] Calendar events polled. Count: 2\n");
    ServicesSnapshot snapshot = states.services->snapshot();
    EXPECT_EQ(snapshot.calendar.status, kCalendarReady);
    ASSERT_EQ(snapshot.calendar.events.size(), 2u);
    EXPECT_EQ(snapshot.calendar.events[0].summary, "Planning");
    // DTSTART has no zone suffix, so 160000 is taken as local time and reads 4:00 PM in whatever
    // zone the test runs.
    EXPECT_EQ(snapshot.calendar.events[1].label, "Dec 31, 4:00 PM");
    lumox::settings::reset_settings_caches();
}

// A refresh that fails keeps the events shown before: the poll says why.
TEST(CalendarPoll, AFailedRefreshIsSaidWithItsReason) {
    lumox::test::LoopbackHttplibServer server;
    server.routes().Get("/gone.ics", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();
    lumox::test::FakePlatform platform;
    AppStates states;
    AppContext context = context_reading(platform, server.url("/gone.ics"), states);

    testing::internal::CaptureStdout();
    (void)lumox::core::calendar_poll_cycle(context);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string status = states.services->snapshot().calendar.status;
    // rfind with position 0 matches at the start only, which makes this a prefix check; the reason
    // follows the prefix.
    EXPECT_EQ(status.rfind(kIcsRefreshFailed, 0), 0u) << status;
    // The count is 0 because the state started empty. The third line repeats the status, reason
    // included.
    EXPECT_EQ(out,
              "[CALENDAR-BG] Polling calendar events...\n"
              "[CALENDAR-BG] Calendar events polled. Count: 0\n"
              "[CALENDAR-BG] " + status + "\n");
    lumox::settings::reset_settings_caches();
}

}  // namespace
