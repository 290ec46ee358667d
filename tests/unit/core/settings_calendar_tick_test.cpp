// The settings window's Live Calendar section as the 5 s tick writes it: the
// connection, the account, the coloured calendar rows and the active count,
// all from one services snapshot and the current settings.
#include "core/settings_calendar_tick.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>

#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"

namespace lumox::core {
namespace {

// Ten calendars, cal0 to cal9, of which only cal3 is marked primary. Ten are enough for the row
// colours to start repeating.
services::ServicesSnapshot connected_with_ten_calendars() {
    services::ServicesSnapshot snapshot = services::default_services_state();
    snapshot.calendar.connected = true;
    snapshot.calendar.account_label = "me@example.org";
    for (int i = 0; i < 10; ++i)
        snapshot.calendar.calendars.push_back({"cal" + std::to_string(i), "Calendar " + std::to_string(i), i == 3});
    return snapshot;
}

// Checks how the chosen ids turn into selected rows and an active count. The two are worked out
// separately, so they can disagree, as the first, second and last cases show.
TEST(SettingsCalendarTick, WritesTheSectionFromASnapshot) {
    struct Case {
        bool connected;
        // The ids saved in the settings, which may name calendars the snapshot does not have.
        std::vector<std::string> ids;
        // Counts the saved ids, matched or not: CAL1 and "cal1 " select no row but give 2. With no
        // ids it is 1 when connected and 0 when not.
        int active;
        // Indexes of the rows that must be selected; every other row must not be. The primary
        // stays selected without a connection.
        std::vector<int> selected;
    };
    const Case cases[] = {
        {true, {}, 1, {3}},                  // none chosen: the primary, counted as one
        {false, {}, 0, {3}},
        {true, {"cal0", "cal9"}, 2, {0, 9}},
        {true, {"CAL1", "cal1 "}, 2, {}},    // ids match exactly or not at all
    };
    for (const Case& c : cases) {
        services::ServicesSnapshot snapshot = connected_with_ten_calendars();
        snapshot.calendar.connected = c.connected;
        settings::LumoxSettings s;
        s.media.google_calendar_ids = c.ids;
        ui::SettingsWindow window;
        show_calendar_in_settings(window, snapshot, s);
        EXPECT_EQ(window.get_calendar_connected(), c.connected);
        // The label is shown as the snapshot has it, also in the case that is not connected.
        EXPECT_EQ(window.get_calendar_account(), "me@example.org");
        EXPECT_EQ(window.get_calendar_active_count(), c.active);
        const QVariantList rows = window.get_calendar_list();
        // Stops the test before the loop could index past a shorter list.
        ASSERT_EQ(rows.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const bool expected = std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end();
            EXPECT_EQ(rows[i].toMap()["selected"].toBool(), expected) << "row " << i;
        }
        EXPECT_EQ(rows[9].toMap()["color"].value<QColor>(), QColor("#FF453A")) << "index 9: the second colour again";
        EXPECT_EQ(rows[9].toMap()["id"].toString(), "cal9");
    }
}

// The failed flag follows the status text: a refresh failure sets it for either source, while
// having no source configured is not a failure.
TEST(SettingsCalendarTick, ShowsTheLastStatusOfTheCalendarSource) {
    const struct {
        const char* status;
        bool failed;
    } cases[] = {
        {"Ready", false},
        {"No calendar source configured", false},
        {"ICS refresh failed: HTTP status 404", true},
        {"Google refresh failed: timed out", true},
    };
    for (const auto& c : cases) {
        services::ServicesSnapshot snapshot = services::default_services_state();
        snapshot.calendar.status = c.status;
        ui::SettingsWindow window;
        show_calendar_in_settings(window, snapshot, settings::LumoxSettings{});
        EXPECT_EQ(window.get_calendar_source_status(), QString(c.status));
        EXPECT_EQ(window.get_calendar_source_failed(), c.failed) << c.status;
    }
}

// Runs the whole tick, with settings from disk and services from the shared state, in the three
// situations of the window: signing in, idle and gone.
TEST(SettingsCalendarTick, ReadsTheServicesAndTheCurrentSettings) {
    test::FakePlatform fx;
    settings::reset_settings_caches();
    test::write_file(settings::settings_path(), R"({"media": {"google_calendar_ids": ["cal5"]}})");
    // Reset again after the write, so the tick loads cal5 from the file and not settings cached
    // earlier.
    settings::reset_settings_caches();

    services::AppContext context;
    context.services = services::make_services_state();
    const services::ServicesSnapshot live = connected_with_ten_calendars();
    // Copies in the calendar part alone; the other services keep their initial state.
    context.services->write([&](services::ServicesState& s) { s.calendar = live.calendar; });

    ui::SettingsWindow window;
    // While this flag is set the tick must leave the section alone, so the checks below expect an
    // untouched window although the services have data.
    window.set_calendar_connecting(true);
    settings_calendar_tick(context, &window);
    EXPECT_FALSE(window.get_calendar_connected()) << "a running sign-in: nothing is written";
    EXPECT_TRUE(window.get_calendar_list().isEmpty());

    window.set_calendar_connecting(false);
    settings_calendar_tick(context, &window);
    EXPECT_TRUE(window.get_calendar_connected());
    EXPECT_EQ(window.get_calendar_account(), "me@example.org");
    EXPECT_EQ(window.get_calendar_active_count(), 1);
    const QVariantList rows = window.get_calendar_list();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows[5].toMap()["selected"].toBool());
    EXPECT_FALSE(rows[3].toMap()["selected"].toBool()) << "a chosen id: the primary is not implied";

    // A null QPointer is what remains once a window is destroyed; the tick has to return without
    // using it, and getting past the call is the whole check.
    QPointer<ui::SettingsWindow> gone;
    settings_calendar_tick(context, gone);  // nothing to write to
    // There is no fixture here to clean up, so the cached cal5 settings are dropped before another
    // test runs.
    settings::reset_settings_caches();
}

}  // namespace
}  // namespace lumox::core
