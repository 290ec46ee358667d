// The battery, charger and caps lock steps of the main tick, and the alert
// expiry rules, against scripted power and keyboard states.
#include "core/power_alerts.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_caps_lock.h"
#include "platform/fake/fake_power.h"
#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

using platform::PowerStatus;

// Collects the requested sound ids in place of playing them. The returned function refers to this
// object, so the recorder has to live at least as long as the function is used.
struct Recorder {
    std::vector<std::string> sounds;
    PlaySound play() {
        return [this](std::string_view id) { sounds.emplace_back(id); };
    }
};

struct Tick {
    PowerStatus power;
    std::vector<std::string> sounds;  // asked for on this tick, in order
    const char* alert_kind;           // shown at the end of the tick
};

// Plays the rows through battery_step with one island and one state, so each row is judged against
// the one before it and the first has nothing to compare with. No event loop runs here, so an
// alert's timer cannot clear it between rows: the kind stays until another alert replaces it.
void run_ticks(const std::vector<Tick>& ticks, const AlertSettings& settings = {}) {
    ui::VedudoWindow island;
    platform::FakePower power;
    PowerAlertState state;
    Recorder rec;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        power.set(ticks[i].power);
        // Cleared for each tick, so a sound repeated from an earlier row counts as a failure.
        rec.sounds.clear();
        battery_step(island, state, settings, power, rec.play());
        EXPECT_EQ(rec.sounds, ticks[i].sounds) << "tick " << i;
        EXPECT_EQ(island.get_alert_kind().toStdString(), ticks[i].alert_kind) << "tick " << i;
        // The level and charger state are shown on every tick, alerts or not; an unknown level is
        // passed on unchanged.
        EXPECT_EQ(island.get_battery_percent(), ticks[i].power.battery_percent) << "tick " << i;
        EXPECT_EQ(island.get_battery_charging(), ticks[i].power.charger_online) << "tick " << i;
    }
}

TEST(BatteryStep, FirstTickOnlyRecordsTheState) {
    run_ticks({{{10, true, true}, {}, ""}, {{10, true, true}, {}, ""}});
    // The first tick records the battery as already low. 9 percent is then no entry into the low
    // state, and entering it is what raises the alert.
    run_ticks({{{10, false, true}, {}, ""}, {{9, false, true}, {}, ""}});  // already low at start: never
}

TEST(BatteryStep, UnpluggingAtEighteenPercentRaisesOutThenLow) {
    // At 18 percent the charger is all that keeps the battery from counting as low. Unplugging is
    // thus two events in one tick, and the low alert, raised second, is the one left showing.
    // Plugging in ends the low state, so the next unplugging raises both again.
    run_ticks({
        {{18, true, true}, {}, ""},
        {{18, false, true}, {"charger_disconnected", "battery_low"}, "low_battery"},
        {{17, false, true}, {}, "low_battery"},  // once per entry into the low state
        {{17, true, true}, {"charger_connected"}, "charger_in"},
        {{17, false, true}, {"charger_disconnected", "battery_low"}, "low_battery"},
    });
}

TEST(BatteryStep, LowMeansBelowTwentyOne) {
    run_ticks({
        {{22, false, true}, {}, ""},
        {{21, false, true}, {}, ""},
        {{20, false, true}, {"battery_low"}, "low_battery"},
    });
}

TEST(BatteryStep, UnknownLevelIsNeverLowButChargerEdgesStillCount) {
    // The last field says whether there is a battery. Without one the level is not judged, but the
    // charger is still compared with the previous tick.
    run_ticks({
        {{platform::kBatteryUnknown, true, false}, {}, ""},
        {{platform::kBatteryUnknown, false, false}, {"charger_disconnected"}, "charger_out"},
    });
    // A level of 0 reported without a battery is not low either.
    run_ticks({{{5, false, false}, {}, ""}, {{0, false, false}, {}, ""}});
}

TEST(BatteryStep, AlertFlagsGateTheAlertNotTheSound) {
    // Everything not switched off here keeps its default, and both sounds are still expected:
    // these settings decide what is shown, while the steps ask for sounds regardless.
    AlertSettings off;
    off.monitor_charger_out = false;
    off.monitor_low_battery = false;
    run_ticks({{{18, true, true}, {}, ""},
               {{18, false, true}, {"charger_disconnected", "battery_low"}, ""}},
              off);
    AlertSettings engine_off;
    engine_off.enabled = false;
    run_ticks({{{50, false, true}, {}, ""}, {{50, true, true}, {"charger_connected"}, ""}}, engine_off);
}

TEST(BatteryStep, UnreadablePowerChangesNothing) {
    ui::VedudoWindow island;
    platform::FakePower power;
    PowerAlertState state;
    Recorder rec;
    power.set(PowerStatus{50, true, true});
    battery_step(island, state, {}, power, rec.play());
    // A failed reading must leave the recorded charger state at 1. Treating it as unplugged would
    // raise an alert now and miss the real change on the next tick.
    power.set(std::nullopt);
    battery_step(island, state, {}, power, rec.play());
    EXPECT_EQ(island.get_battery_percent(), 50);
    EXPECT_EQ(state.charging_state, 1);
    power.set(PowerStatus{50, false, true});  // the edge is still seen afterwards
    battery_step(island, state, {}, power, rec.play());
    // The recorder was not cleared in this test, so this one entry also shows that the first two
    // ticks asked for nothing.
    EXPECT_EQ(rec.sounds, std::vector<std::string>{"charger_disconnected"});
}

TEST(CapsLockStep, EachChangeAsksForItsSoundAndShowsKeys) {
    ui::VedudoWindow island;
    platform::FakeCapsLock caps;
    PowerAlertState state;
    Recorder rec;
    // A null sound means that none may be asked for. The text column repeats unlocked because the
    // alert stays up while nothing changes.
    const struct { std::optional<bool> on; const char* sound; const char* text; } ticks[] = {
        {true, nullptr, ""},                    // first tick: recorded only
        {false, "capslock_off", "unlocked"},
        {false, nullptr, "unlocked"},
        {std::nullopt, nullptr, "unlocked"},    // no display: skipped, state kept
        {true, "capslock_on", "locked"},
    };
    for (const auto& t : ticks) {
        caps.state = t.on;
        rec.sounds.clear();
        caps_lock_step(island, state, {}, caps, rec.play());
        EXPECT_EQ(rec.sounds, t.sound ? std::vector<std::string>{t.sound} : std::vector<std::string>{});
        EXPECT_EQ(island.get_alert_text().toStdString(), t.text);
    }
    EXPECT_EQ(island.get_alert_kind(), "keys");
    AlertSettings keys_off;
    keys_off.monitor_keys = false;
    // Emptied first, so that a kind written in spite of the setting would be noticed. The lock was
    // last seen on, which makes the false below a real change.
    island.set_alert_kind("");
    caps.state = false;
    rec.sounds.clear();
    caps_lock_step(island, state, keys_off, caps, rec.play());
    EXPECT_EQ(rec.sounds, std::vector<std::string>{"capslock_off"});
    EXPECT_EQ(island.get_alert_kind(), "");
}

TEST(TransientAlert, ClearedOnlyByItsOwnTimer) {
    ui::VedudoWindow island;
    start_transient_alert(island, "keys", "locked", 150);
    QTest::qWait(100);
    start_transient_alert(island, "keys", "unlocked", 150);  // same kind, 100 ms later
    // Now 180 ms after the first alert, whose timer was due at 150; the second is due at 250. As
    // both have the same kind, comparing kinds would not be enough to tell whose timer fired.
    QTest::qWait(80);  // the first alert's timer has fired by now
    EXPECT_EQ(island.get_alert_kind(), "keys");
    EXPECT_EQ(island.get_alert_text(), "unlocked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_alert_kind().isEmpty(); }, 2000));
    EXPECT_EQ(island.get_alert_text(), "");
}

TEST(TransientAlert, AnOlderAlertOfAnotherKindLeavesTheNewerOne) {
    ui::VedudoWindow island;
    start_transient_alert(island, "low_battery", "", 50);
    start_transient_alert(island, "keys", "locked", 400);
    // The first timer is due at 50 ms and the second at 400, so at 150 the older one has fired and
    // must have left the newer alert alone.
    QTest::qWait(150);
    EXPECT_EQ(island.get_alert_kind(), "keys");
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_alert_kind().isEmpty(); }, 2000));
}

TEST(UnlockAlert, ShownWhenAllowedAndClearedWithoutTouchingTheText) {
    ui::VedudoWindow island;
    // Text from elsewhere that the unlock alert does not own. Unlike the transient alerts above,
    // which empty the text when they expire, this one may clear only the kind.
    island.set_alert_text("kept");
    AlertSettings settings;
    settings.duration_ms = 50;
    settings.monitor_unlock = false;
    on_screen_unlocked(&island, settings);
    EXPECT_EQ(island.get_alert_kind(), "");
    settings.monitor_unlock = true;
    on_screen_unlocked(&island, settings);
    EXPECT_EQ(island.get_alert_kind(), "unlock");
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_alert_kind().isEmpty(); }, 2000));
    EXPECT_EQ(island.get_alert_text(), "kept");
    on_screen_unlocked(nullptr, settings);  // island gone: nothing
    set_camera_in_use(&island, true);
    EXPECT_TRUE(island.get_camera_active());
    set_camera_in_use(nullptr, false);
}

TEST(TransientAlert, TimerOfADestroyedIslandDoesNothing) {
    auto island = std::make_unique<ui::VedudoWindow>();
    start_transient_alert(*island, "keys", "locked", 20);
    // Destroyed with the 20 ms timer still pending; the wait below lets that time pass in the
    // event loop.
    island.reset();
    QTest::qWait(60);  // must not crash
}

}  // namespace
}  // namespace lumox::core
