// The calendar connection handlers with their workers scripted: what the
// page and the island show at the click, what the workers change, what the
// posted results show.
#include "core/calendar_connection_actions.h"

#include <QCoreApplication>
#include <fstream>
#include <gtest/gtest.h>

#include "services/google_token.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

// The worker starter queues work instead of running it, so a test can look at the windows between
// the click and the worker's report. The scripted services capture this, so the fixture must
// outlive each queued worker.
struct ActionsFixture {
    test::FakePlatform platform;
    services::AppContext context;
    // Filled by the starter in services() and emptied by run_workers(), in the order the handlers
    // started them.
    std::vector<std::function<void()>> workers;  // started, not yet run
    services::ServicesSnapshot connect_result = services::default_services_state();
    int refreshes = 0;

    // Settings are cached across tests, so the cache is dropped here and again in the destructor,
    // whose body runs while platform is still alive.
    ActionsFixture() {
        settings::reset_settings_caches();
        context.services = services::make_services_state();
        // The caches start with one event and one calendar, so the disconnect test can tell a
        // cleared cache from one that was left alone.
        context.calendar = {nullptr, std::make_shared<services::Guarded<std::vector<services::CalendarEvent>>>(
                                         std::vector<services::CalendarEvent>{{"Kept", "Mar 10", 5, false}}),
                            std::make_shared<services::Guarded<std::string>>("Ready"),
                            std::make_shared<services::Guarded<std::vector<services::CalendarInfo>>>(
                                std::vector<services::CalendarInfo>{{"a", "A", true}})};
        connect_result.calendar.connected = true;
        connect_result.calendar.account_label = "ada@example.com";
        connect_result.calendar.status = "Google Calendar connected.";
        // Calendar "a" is the one marked true, which the connect test expects to be selected when
        // no choice is saved. This order also fixes the order of the flags from selected_flags().
        connect_result.calendar.calendars = {{"a", "A", true}, {"b", "B", false}};
        connect_result.calendar.events = {{"Standup", "Mar 10, 9:00 AM", 7, false}};
    }
    ~ActionsFixture() { settings::reset_settings_caches(); }

    CalendarConnectionServices services() {
        return {[this](const services::AppContext&) { return connect_result; },
                [this](const services::AppContext&) {
                    // The count shows whether the refresh ran at the click or later in the worker.
                    ++refreshes;
                    services::ServicesSnapshot s = connect_result;
                    s.calendar.status = "Ready";
                    return s;
                },
                [this](std::function<void()> work) { workers.push_back(std::move(work)); }};
    }
    // Runs the queued work in start order, then lets Qt deliver what the workers posted; without
    // processEvents() the windows would still show their old state. Work run here must not start
    // further workers, since push_back would invalidate the loop.
    void run_workers() {
        for (auto& w : workers) w();
        workers.clear();
        QCoreApplication::processEvents();
    }
};

// Flags come back in row order. A row without a "selected" key reads as false.
std::vector<bool> selected_flags(const ui::SettingsWindow& w) {
    std::vector<bool> out;
    for (const QVariant& row : w.get_calendar_list()) out.push_back(row.toMap()["selected"].toBool());
    return out;
}

TEST(CalendarConnectionActions, ConnectMarksTheSignInThenShowsItsResult) {
    ActionsFixture f;
    ui::SettingsWindow page;
    ui::VedudoWindow island;
    // Both windows start with old text, so the empty status after the click proves that the
    // handlers cleared it.
    page.set_calendar_status("Disconnected from Google Calendar.");
    island.set_calendar_status("old line");

    on_connect_calendar_settings(f.context, &page, f.services());
    on_connect_calendar(f.context, &island, &page, f.services());
    EXPECT_TRUE(page.get_calendar_connecting());
    EXPECT_EQ(page.get_calendar_status(), "");
    EXPECT_TRUE(island.get_calendar_connecting());
    EXPECT_EQ(island.get_calendar_status(), "");
    // One worker per handler. Both must be queued before they run, or the checks below would have
    // nothing to show.
    ASSERT_EQ(f.workers.size(), 2u);

    f.run_workers();
    EXPECT_FALSE(page.get_calendar_connecting());
    EXPECT_TRUE(page.get_calendar_connected());
    EXPECT_EQ(page.get_calendar_account(), "ada@example.com");
    EXPECT_EQ(page.get_calendar_status(), "Google Calendar connected.");
    EXPECT_EQ(selected_flags(page), (std::vector<bool>{true, false}));  // none chosen: the primary
    EXPECT_EQ(page.get_calendar_active_count(), 1);
    EXPECT_FALSE(island.get_calendar_connecting());
    EXPECT_TRUE(island.get_calendar_connected());
    // The single event is "Standup" from connect_result, delivered to the island by its own
    // handler.
    EXPECT_EQ(island.get_calendar_events().size(), 1);
}

TEST(CalendarConnectionActions, DisconnectForgetsTheAccountAndKeepsTheEvents) {
    ActionsFixture f;
    ASSERT_EQ(services::save_google_calendar_token({"a", "r", 0, {}, {}}), "");
    // Checked before the disconnect, so that the false further down can be put down to the
    // handler.
    ASSERT_TRUE(services::google_calendar_status().connected);
    ui::SettingsWindow page;
    page.set_calendar_connected(true);
    page.set_calendar_account("ada@example.com");

    on_disconnect_calendar(f.context, &page, f.services());
    EXPECT_TRUE(page.get_calendar_connected()) << "nothing changes before the worker reports";
    f.run_workers();

    EXPECT_FALSE(services::google_calendar_status().connected);
    EXPECT_EQ(services::load_google_calendar_token().kind, services::TokenLoad::Kind::None);
    // The services state and the caches in context.calendar are separate stores, so each is
    // checked: the state loses its account and events, and the cache loses its calendars but keeps
    // its events.
    const auto calendar = services::snapshot_services(*f.context.services).calendar;
    EXPECT_FALSE(calendar.connected);
    EXPECT_EQ(calendar.status, kDisconnected);
    EXPECT_TRUE(calendar.events.empty());
    EXPECT_TRUE(f.context.calendar.calendars->get().empty());
    EXPECT_EQ(f.context.calendar.events->get().size(), 1u) << "the events cache is left as it is";
    EXPECT_FALSE(page.get_calendar_connected());
    EXPECT_EQ(page.get_calendar_account(), "");
    EXPECT_EQ(page.get_calendar_status(), kDisconnected);
    EXPECT_TRUE(page.get_calendar_list().isEmpty());
}

// An id that is absent is appended, and one that is present is removed. Stored values that are not
// a list count as empty: the plain text "a" toggled with "a" gives {"a"}, not an empty list.
TEST(CalendarConnectionActions, ToggledIdLists) {
    struct Case {
        const char* stored;
        const char* id;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"null", "a", {"a"}},
        {R"(["a","b"])", "c", {"a", "b", "c"}},
        {R"(["a","b","a"])", "a", {"b", "a"}},  // the first occurrence goes
        {R"(["a",7,{"x":1},"b"])", "b", {"a"}},  // other elements do not cost the texts
        {R"("a")", "a", {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggled_calendar_ids(settings::Document::parse(c.stored), c.id), c.ids) << c.stored;
}

TEST(CalendarConnectionActions, ToggleSavesShowsAtOnceAndRefreshes) {
    // The state gets both calendars first, because the handler shows its rows before a refresh has
    // fetched them.
    ActionsFixture f;
    (void)services::write_calendar(*f.context.services, f.connect_result.calendar);
    ui::SettingsWindow page;

    toggle_google_calendar(f.context, &page, "b", f.services());
    // With nothing saved, "a" would show as selected by default, but that default is not written
    // into the list. Toggling "b" therefore saves {"b"} alone.
    EXPECT_EQ(settings::load_settings().media.google_calendar_ids, std::vector<std::string>{"b"});
    EXPECT_EQ(selected_flags(page), (std::vector<bool>{false, true}));
    EXPECT_EQ(page.get_calendar_active_count(), 1);
    EXPECT_EQ(f.refreshes, 0);
    f.run_workers();
    EXPECT_EQ(f.refreshes, 1);
    // The refresh result still marks "a" as primary; the saved choice wins over it.
    EXPECT_EQ(selected_flags(page), (std::vector<bool>{false, true}));

    toggle_google_calendar(f.context, &page, "a", f.services());
    // Saved ids keep the order of the clicks, b then a, while the rows keep the order of the
    // calendars.
    EXPECT_EQ(settings::load_settings().media.google_calendar_ids, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(selected_flags(page), (std::vector<bool>{true, true}));
    EXPECT_EQ(page.get_calendar_active_count(), 2);
    // Drains the second refresh while the page still exists.
    f.run_workers();
}

}  // namespace
}  // namespace lumox::core
