// The one-second tick's machine steps: battery and caps lock alerts with the
// alert settings of the moment, the meters, the calendar card's inputs, and
// a tick after the island is gone.
#include "core/main_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_caps_lock.h"
#include "platform/fake/fake_power.h"
#include "services/shelf.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/vedudo_window.h"
#include "util/civil_time.h"

namespace lumox::core {
namespace {

// Builds a tick state by hand from fake sources and a real island window. A test changes a source
// or the settings, runs main_tick(), and reads the island's properties; each call is one tick, so
// no test waits for a second to pass.
class MainTick : public ::testing::Test {
protected:
    MainTick() {
        // The settings caches outlive a single test. They are cleared here and again in the
        // destructor so that values from one test's file do not leak into the next.
        settings::reset_settings_caches();
        services::AppStates states;
        states.event_bus = std::make_shared<EventBus>();
        states.services = services::make_services_state();
        states.shelf = std::make_shared<services::ShelfList>();
        state.context = services::assemble_app_context(settings::LumoxSettings{}, states);
        // The fixture keeps ownership of the window; the tick state only refers to it and has to
        // notice when it is destroyed.
        state.vedudo = island.get();
        state.power = power;
        state.caps_lock = caps;
        state.play_sound = [this](std::string_view id) { sounds.emplace_back(id); };
    }
    ~MainTick() override { settings::reset_settings_caches(); }

    // The caches are dropped after the write, since a tick could otherwise go on using the values
    // read before it.
    void write_settings(const std::string& json) {
        test::write_file(settings::settings_path(), json);
        settings::reset_settings_caches();
    }

    // Declared first, so it is set up before the other members and torn down after them.
    test::FakePlatform fx;
    std::unique_ptr<ui::VedudoWindow> island = std::make_unique<ui::VedudoWindow>();
    std::shared_ptr<platform::FakePower> power = std::make_shared<platform::FakePower>();
    std::shared_ptr<platform::FakeCapsLock> caps = std::make_shared<platform::FakeCapsLock>();
    std::vector<std::string> sounds;
    MainTickState state;
};

TEST_F(MainTick, CapsLockShowsTheKeysAlertFromTheSecondTickOn) {
    // Starting with the lock on makes the first tick a real test: with no earlier reading to
    // compare, it must not count as a change.
    caps->state = true;
    main_tick(state);
    EXPECT_EQ(island->get_alert_kind(), "") << "the first tick only records";
    caps->state = false;
    main_tick(state);
    EXPECT_EQ(island->get_alert_kind(), "keys");
    EXPECT_EQ(island->get_alert_text(), "unlocked");
    caps->state = true;
    main_tick(state);
    EXPECT_EQ(island->get_alert_text(), "locked");
    // Three ticks give two sounds, because the first one is as silent as it is blind to changes.
    EXPECT_EQ(sounds, (std::vector<std::string>{"capslock_off", "capslock_on"}));
}

TEST_F(MainTick, AlertsFollowTheSettingsOfTheMoment) {
    // This tick records the starting caps lock state; without it the change below would be taken
    // as the first reading.
    main_tick(state);
    write_settings(R"({"lumox_alert":{"monitor_keys":false}})");
    caps->state = true;
    main_tick(state);
    EXPECT_EQ(island->get_alert_kind(), "") << "keys monitor off";
    EXPECT_EQ(sounds, (std::vector<std::string>{"capslock_on"})) << "the sound is the player's to decide";

    write_settings(R"({"lumox_alert":{"enabled":true,"monitor_charger_in":true,"duration":7000}})");
    // The charger alert comes from a change between two ticks, so one tick has to see the battery
    // not charging before the next sees it charging.
    power->set(platform::PowerStatus{50, false, true});
    main_tick(state);
    power->set(platform::PowerStatus{50, true, true});
    main_tick(state);
    EXPECT_EQ(island->get_alert_kind(), "charger_in");
    EXPECT_EQ(island->get_battery_percent(), 50);
    EXPECT_TRUE(island->get_battery_charging());
}

TEST_F(MainTick, MetersAndKeepAwakeComeFromTheSnapshot) {
    state.context.services->write([](services::ServicesState& s) {
        s.cpu_percent = 40;
        s.ram_percent = 70;
        s.caffeine_active = true;
    });
    main_tick(state);
    // The second tick gives the history two samples, enough to draw a line between.
    main_tick(state);
    EXPECT_EQ(state.tick_count, 2u);
    EXPECT_FLOAT_EQ(island->get_cpu_percent(), 40);
    EXPECT_FLOAT_EQ(island->get_memory_percent(), 70);
    EXPECT_TRUE(island->get_keep_awake_active());
    EXPECT_FALSE(island->get_cpu_history_line_path().isEmpty());
}

TEST_F(MainTick, MissingSourcesSkipTheirStepsOnly) {
    state.power = nullptr;
    state.caps_lock = nullptr;
    // A planted value that survives the tick shows that a missing power source leaves the property
    // alone instead of resetting it.
    island->set_battery_percent(77);
    main_tick(state);
    EXPECT_EQ(island->get_battery_percent(), 77);
    EXPECT_FALSE(island->get_idle_clock_text().isEmpty()) << "the clock still runs";
}

TEST_F(MainTick, NothingHappensOnceTheIslandIsGone) {
    island.reset();
    main_tick(state);
    // Both the counter and the read count stay at zero, so the check for the window must come
    // before any other work in the tick.
    EXPECT_EQ(state.tick_count, 0u);
    EXPECT_EQ(caps->reads, 0);
}

TEST_F(MainTick, CalendarStepShowsTheSnapshotsEventsOnTheSharedStrip) {
    const std::int64_t now = lumox::unix_now();
    state.context.services->write([&](services::ServicesState& s) {
        s.calendar.connected = true;
        s.calendar.status = "Ready";
        s.calendar.events = {{"standup", "today", now}, {"later", "in a week", now + 7 * 86400}};
    });
    const DayNumber today = local_today();
    // Anchoring the strip to today makes the day list show today's events, whatever day the test
    // runs on.
    state.calendar_strip->state.anchor_day = today;
    state.calendar_strip->state.last_day = today;
    main_tick(state);
    EXPECT_TRUE(island->get_calendar_connected());
    EXPECT_EQ(island->get_calendar_status(), "Ready");
    EXPECT_EQ(island->get_calendar_events().size(), 2);
    // The strip holds both events, while the day list below holds only the one that falls today;
    // the other is 7 x 86400 seconds away.
    EXPECT_EQ(state.calendar_strip->state.events.size(), 2u) << "the strip keeps what it was built from";
    // If the date changed during the test, the event and the anchor could belong to a different
    // day than the tick sees, so the day list is then not checked.
    if (local_today() == today) {  // not across midnight
        const QVariantList day_events = island->get_calendar_day_events();
        ASSERT_EQ(day_events.size(), 1);
        EXPECT_EQ(day_events[0].toMap()["title"].toString(), "standup");
    }
}

TEST_F(MainTick, ACalendarFileAddressLetsTheCardShowEventsWithoutAnAccount) {
    struct Case {
        const char* settings;
        bool has_feed;
    };
    // An address of blanks only counts as no address, the same as a missing key.
    const Case cases[] = {
        {R"({"media": {"calendar_url": "http://127.0.0.1:8/cal.ics"}})", true},
        {R"({"media": {"calendar_url": "   "}})", false},
        {R"({"media": {}})", false},
    };
    for (const Case& c : cases) {
        // The cases share one island, so the second also shows that the flag goes back to false
        // once the address is gone.
        write_settings(c.settings);
        main_tick(state);
        EXPECT_EQ(island->get_calendar_has_feed(), c.has_feed) << c.settings;
        EXPECT_FALSE(island->get_calendar_connected()) << "no Google account either way";
    }
}

}  // namespace
}  // namespace lumox::core
