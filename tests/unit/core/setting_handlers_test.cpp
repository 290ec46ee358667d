// The three setting handlers: every key of their tables writes its field of
// settings.json and updates what shows it; unknown keys write nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/pill_animation.h"
#include "core/setting_handlers.h"
#include "settings/json_text.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

using namespace lumox;
using core::SettingHandlerState;
using settings::Document;

namespace {

// Shared fixture for the handler tests. Handlers get their targets through state, so a test
// changes the scene by repointing a field of state, calling a handler, then reading settings.json,
// the two windows and the counters. The caches and the process values outlive a fixture object, so
// they are reset by hand.
class SettingHandlers : public ::testing::Test {
protected:
    // The caches are dropped before anything runs, so a document cached by an earlier test cannot
    // be merged into this test's file.
    void SetUp() override {
        settings::reset_settings_caches();
        state.island = &island;
        state.settings = &window;
        // Counts calls only; tests that care set widget_updates back to 0 before the handler and
        // then expect exactly 1.
        state.update_widget_lifecycles = [this] { ++widget_updates; };
        // Records just the tab_home shortcut from the settings passed in. That is enough to show
        // both how often registration ran and whether it saw the new value.
        state.register_hotkeys = [this](const settings::LumoxSettings& s) {
            registered.push_back(s.shortcuts.tab_home);
        };
    }
    // The hover delays are process-wide, and HoverDelaysChangeBeforeTheWrite leaves them at 300
    // and 250, so they go back to 0 here for whatever test runs next.
    void TearDown() override {
        settings::reset_settings_caches();
        process::hover_open_delay = 0;
        process::hover_close_delay = 0;
    }

    // settings.json as it is on disk now.
    Document file() const {
        // Reads the disk directly and not through the settings store, so a value that reached only
        // the cache does not count as written. Text that does not parse gives a default Document.
        auto doc = settings::parse_document(test::read_file(settings::settings_path()));
        return doc ? *doc : Document();
    }
    // A missing section or key comes back as a default Document instead of failing. Comparing with
    // Document() therefore means "not in the file", while a stored false or empty string still
    // compares as a real value.
    Document field(const std::string& section, const std::string& key) const {
        const Document doc = file();
        if (!doc.is_object() || !doc.contains(section) || !doc[section].contains(key)) return Document();
        return doc[section][key];
    }
    // The reset must follow the write: with a document still cached, the next handler could start
    // from the old content and not from this json.
    void write_settings(const std::string& json) {
        test::write_file(settings::settings_path(), json);
        settings::reset_settings_caches();
    }
    // Runs fn with standard output captured and returns what it printed.
    static std::string printed(const std::function<void()>& fn) {
        // GoogleTest allows one stdout capture at a time, so calls to printed must not be nested.
        // Many callers drop the result and use it just to keep handler logs out of the test
        // output.
        testing::internal::CaptureStdout();
        fn();
        return testing::internal::GetCapturedStdout();
    }

    // Members are built in this order and destroyed in reverse, so the fake platform exists before
    // the windows and state, and goes away after them.
    test::FakePlatform fx;
    ui::VedudoWindow island;
    ui::SettingsWindow window;
    // Points at island and window and holds lambdas that capture this, so it is only usable while
    // the fixture lives. A test that points it at a local object has to mind that object's
    // lifetime.
    SettingHandlerState state;
    int widget_updates = 0;
    // One entry for each register_hotkeys call, in call order; an unset shortcut shows as an empty
    // string.
    std::vector<std::string> registered;
};

using IslandBool = std::function<bool(const ui::VedudoWindow&)>;

// One row per toggle key: where its value lands in the file and which live flags must follow. The
// last two columns are optional, and leaving them empty means that nothing is checked there, not
// that nothing changes.
struct BoolCase {
    const char* key;
    const char* section;
    const char* field;
    // A null entry makes an empty std::function, which the test loop checks before calling.
    IslandBool island;       // the island flag that follows, or none
    const char* panel;       // the tab-switching map entry that follows, or none
};

// Turns a property name into a getter call by token pasting: ISLAND(auto_hide) becomes a lambda
// returning v.get_auto_hide().
#define ISLAND(name) [](const ui::VedudoWindow& v) { return v.get_##name(); }

// Key and field names are spelled out because they do not follow one pattern: clock-24h goes to
// mode_24h, and sound-unlock goes to sounds.unlock. Some fields have two keys, such as
// reserve-top-area and advanced-reserve-top-area. A new toggle key needs a row here, or a place in
// kBoolSpecial with a test of its own, else the key comparison at the end of the next test fails.
const BoolCase kBoolCases[] = {
    {"auto-hide", "appearance", "auto_hide", ISLAND(auto_hide), nullptr},
    {"hover-enabled", "hover", "enabled", ISLAND(hover_enabled), nullptr},
    {"reserve-top-area", "advanced", "reserve_top_area", nullptr, nullptr},
    {"full-width-bar", "advanced", "full_width_bar", nullptr, nullptr},
    {"top-bar-widgets", "advanced", "top_bar_widgets", nullptr, nullptr},
    {"advanced-reserve-top-area", "advanced", "reserve_top_area", nullptr, nullptr},
    {"advanced-full-width-bar", "advanced", "full_width_bar", nullptr, nullptr},
    {"advanced-top-bar-widgets", "advanced", "top_bar_widgets", nullptr, nullptr},
    {"capture-enabled", "capture", "enabled", nullptr, nullptr},
    {"include-cursor", "capture", "include_cursor", nullptr, nullptr},
    {"show-recording-indicator", "capture", "show_recording_indicator", nullptr, nullptr},
    {"mic-enabled", "capture", "mic_enabled", nullptr, nullptr},
    {"system-audio-enabled", "capture", "system_audio_enabled", nullptr, nullptr},
    {"tab-home", "tabs", "home", ISLAND(tab_home_enabled), "home"},
    {"tab-media", "tabs", "media", ISLAND(tab_media_enabled), "media"},
    {"tab-calendar", "tabs", "calendar", ISLAND(tab_calendar_enabled), nullptr},
    {"tab-clock", "tabs", "clock", ISLAND(tab_clock_enabled), "clock"},
    {"tab-drop", "tabs", "drop", ISLAND(tab_drop_enabled), "drop"},
    {"tab-capture", "tabs", "capture", nullptr, nullptr},
    {"tab-notifications", "tabs", "notifications", nullptr, nullptr},
    {"tab-stats", "tabs", "stats", ISLAND(tab_stats_enabled), "stats"},
    {"tab-caffeine", "tabs", "caffeine", ISLAND(tab_caffeine_enabled), nullptr},
    {"tab-settings", "tabs", "settings", ISLAND(tab_settings_enabled), nullptr},
    {"tab-battery", "tabs", "battery", ISLAND(tab_battery_enabled), nullptr},
    {"media-show-waveform", "media", "show_waveform", ISLAND(media_show_waveform), nullptr},
    {"media-pill-waveform", "media", "pill_waveform", ISLAND(media_pill_waveform), nullptr},
    {"media-show-source", "media", "show_source", ISLAND(media_show_source), nullptr},
    {"media-auto-expand", "media", "auto_expand", ISLAND(media_auto_expand), nullptr},
    {"media-adaptive-accent", "media", "adaptive_accent", ISLAND(media_adaptive_accent), nullptr},
    {"clock-24h", "clock", "mode_24h", nullptr, nullptr},
    {"clock-show-seconds", "clock", "show_seconds", nullptr, nullptr},
    {"clock-show-ampm", "clock", "show_ampm", nullptr, nullptr},
    {"clock-blink-colon", "clock", "blink_colon", nullptr, nullptr},
    {"clock-show-weekday", "clock", "show_weekday", nullptr, nullptr},
    {"clock-show-date", "clock", "show_date", nullptr, nullptr},
    {"clock-show-utc", "clock", "show_utc", nullptr, nullptr},
    {"clock-show-timer", "clock", "show_timer", nullptr, nullptr},
    {"clock-show-stopwatch", "clock", "show_stopwatch", nullptr, nullptr},
    {"sounds-enabled", "sounds", "enabled", nullptr, nullptr},
    {"sound-timer-complete", "sounds", "timer_complete", nullptr, nullptr},
    {"sound-stopwatch", "sounds", "stopwatch", nullptr, nullptr},
    {"sound-battery-low", "sounds", "battery_low", nullptr, nullptr},
    {"sound-charger-connected", "sounds", "charger_connected", nullptr, nullptr},
    {"sound-charger-disconnected", "sounds", "charger_disconnected", nullptr, nullptr},
    {"sound-capslock-on", "sounds", "capslock_on", nullptr, nullptr},
    {"sound-capslock-off", "sounds", "capslock_off", nullptr, nullptr},
    {"sound-unlock", "sounds", "unlock", nullptr, nullptr},
    {"alert-enabled", "lumox_alert", "enabled", ISLAND(alert_enabled), nullptr},
    {"alert-monitor-charger-in", "lumox_alert", "monitor_charger_in", ISLAND(alert_monitor_charger_in), nullptr},
    {"alert-monitor-charger-out", "lumox_alert", "monitor_charger_out", ISLAND(alert_monitor_charger_out), nullptr},
    {"alert-monitor-low-battery", "lumox_alert", "monitor_low_battery", ISLAND(alert_monitor_low_battery), nullptr},
    {"alert-monitor-unlock", "lumox_alert", "monitor_unlock", ISLAND(alert_monitor_unlock), nullptr},
    {"alert-monitor-bluetooth", "lumox_alert", "monitor_bluetooth", ISLAND(alert_monitor_bluetooth), nullptr},
    {"alert-monitor-keys", "lumox_alert", "monitor_keys", ISLAND(alert_monitor_keys), nullptr},
    {"alert-monitor-camera", "lumox_alert", "monitor_camera", ISLAND(alert_monitor_camera), nullptr},
    {"alert-monitor-caffeine", "lumox_alert", "monitor_caffeine", ISLAND(alert_monitor_caffeine), nullptr},
    {"intelligence-always-on-charging", "intelligence", "always_on_charging", ISLAND(always_on_charging), nullptr},
    {"intelligence-always-on-low-battery", "intelligence", "always_on_low_battery", ISLAND(always_on_low_battery),
     nullptr},
    {"drop-enabled", "drop", "enabled", nullptr, nullptr},
    {"drop-auto-expand", "drop", "auto_expand", nullptr, nullptr},
    {"drop-open-after-drop", "drop", "open_after_drop", nullptr, nullptr},
    {"widgets-enabled", "widgets", "enabled", nullptr, nullptr},
    {"widgets-click-through", "widgets", "click_through", nullptr, nullptr},
    {"widgets-locked", "widgets", "locked", nullptr, nullptr},
};
#undef ISLAND  // the next file of a batch may use the name

// Keys whose rows do more than write one field; each has its own test.
const std::set<std::string> kBoolSpecial = {
    "widgets-clock-enabled",  "widgets-stats-enabled",  "widgets-actions-enabled",      "widgets-stats-show-cpu",
    "widgets-stats-show-ram", "widgets-stats-show-battery", "widgets-stats-show-percentage"};

// Runs every row with false and then true and checks the file, the live flags and the log after
// each call. The keys seen are gathered in covered, which starts with the special keys and must
// end equal to the handler's own key list.
TEST_F(SettingHandlers, EveryToggleKeyWritesItsFieldAndItsIslandFlag) {
    std::set<std::string> covered = kBoolSpecial;
    for (const BoolCase& c : kBoolCases) {
        covered.insert(c.key);
        // Both states, so no default passes for a write.
        for (const bool value : {false, true}) {
            // Captures just this one call, so the log checks below cannot be met by output from an
            // earlier key.
            const std::string out = printed(
                [&] { core::on_bool_setting_changed(state, QString::fromUtf8(c.key), value); });
            // The comparison includes the type: false must be stored as a boolean, and a missing
            // field does not pass for it.
            EXPECT_EQ(field(c.section, c.field), Document(value)) << c.key << " = " << value;
            if (c.island) { EXPECT_EQ(c.island(island), value) << c.key; }
            // This map belongs to the process and TearDown does not restore it. Since true is the
            // last value raised, the panels named in the table are left enabled.
            if (c.panel) { EXPECT_EQ(process::tab_enabled(c.panel), value) << c.key; }
            EXPECT_NE(out.find(std::string("[SETTINGS-LOG] on_bool_setting_changed start: ") + c.key + " = " +
                               (value ? "true" : "false")),
                      std::string::npos)
                << out;
            // The elapsed time after this text differs from run to run, so only the fixed part is
            // matched.
            EXPECT_NE(out.find("[SETTINGS-LOG] on_bool_setting_changed completed in "), std::string::npos);
        }
    }
    const auto keys = core::bool_setting_keys();
    // Set equality works both ways: it fails for a handler key without a row and for a row whose
    // key the handler does not list. Order and repeated keys make no difference.
    EXPECT_EQ(covered, std::set<std::string>(keys.begin(), keys.end())) << "every key has a row here";
}

// Two keys that share a field must be interchangeable, down to the text of the file. The value is
// set through one key, turned off, then set again through the other.
TEST_F(SettingHandlers, TheTwinsOfAFieldLeaveTheSameFile) {
    (void)printed([&] { core::on_bool_setting_changed(state, "reserve-top-area", true); });
    // Keeps the whole text, so an extra field or a different layout written by the second key
    // would show up, not just a wrong value.
    const std::string first = test::read_file(settings::settings_path());
    (void)printed([&] { core::on_bool_setting_changed(state, "reserve-top-area", false); });
    (void)printed([&] { core::on_bool_setting_changed(state, "advanced-reserve-top-area", true); });
    // The false written in between matters: without it, a second key that did nothing would leave
    // the first key's file in place and pass.
    EXPECT_EQ(test::read_file(settings::settings_path()), first);
}

// Keys match exactly. The cases try another letter case, a trailing space, and known names with
// something added, such as idle-width2. The log repeats the key as given, which is why the second
// expected line has two spaces before the equals sign.
TEST_F(SettingHandlers, UnknownKeysAreLoggedAndWriteNothing) {
    // auto_hide starts as false and the near-miss keys raise true, so a loose match would change
    // both the file and the island.
    write_settings(R"({"appearance": {"auto_hide": false}})");
    const std::string before = test::read_file(settings::settings_path());
    struct Case {
        std::function<void()> raise;
        const char* line;
    } cases[] = {
        {[&] { core::on_bool_setting_changed(state, "Auto-Hide", true); },
         "[Settings] Unknown bool setting: Auto-Hide = true"},
        {[&] { core::on_bool_setting_changed(state, "auto-hide ", true); },
         "[Settings] Unknown bool setting: auto-hide  = true"},
        {[&] { core::on_string_setting_changed(state, "shape-x", "edge"); },
         "[Settings] Unknown string setting: shape-x = edge"},
        {[&] { core::on_int_setting_changed(state, "idle-width2", 300); },
         "[Settings] Unknown int setting: idle-width2 = 300"},
    };
    // A marker that a real clock text would not equal; it shows below whether the preview was
    // rewritten without depending on the time of day.
    window.set_preview_time_text("stale");
    for (const Case& c : cases) {
        const std::string out = printed(c.raise);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // An unknown key does not leave the handler early: the closing log line is still printed.
        EXPECT_NE(out.find("completed in "), std::string::npos) << out;
    }
    // Compares the raw text, so even rewriting the same values in another layout would count as a
    // write.
    EXPECT_EQ(test::read_file(settings::settings_path()), before);
    EXPECT_FALSE(island.get_auto_hide());
    EXPECT_NE(window.get_preview_time_text(), "stale") << "the clock preview is refreshed all the same";
}

// Checks the order inside the handler: the island flag is set first, so hovering follows the
// user's choice even when the file cannot be saved.
TEST_F(SettingHandlers, HoverFlagChangesBeforeTheWriteAndSurvivesAFailedOne) {
    // A folder where settings.json should be (after the one read): the write
    // fails.
    (void)printed([] { (void)settings::load_settings(); });
    // create_directories makes a folder with the file's own name. It has to come after the load
    // above, which needs to read the path while no folder is in its place.
    std::filesystem::create_directories(settings::settings_path());
    (void)printed([&] { core::on_bool_setting_changed(state, "hover-enabled", false); });
    EXPECT_FALSE(island.get_hover_enabled());
}

// The clock and stats switches share their effect on the file but not on the page. For
// widgets-stats-enabled = true, the file gets clock_enabled and stats_enabled both true, while the
// page shows stats on, clock off and widgets on. Only the actions switch also writes
// widgets.enabled.
TEST_F(SettingHandlers, WidgetKindSwitchesWriteBothFlagsAndTheirPageCopies) {
    struct Case {
        const char* key;
        bool value;
        // What the settings window's own properties must hold after the call; they are checked
        // apart from the file because the two differ on purpose.
        bool clock_copy, stats_copy, enabled_copy;
        // A default Document here means that the handler must not have written widgets.enabled at
        // all.
        Document file_enabled;  // widgets.enabled in the file
    } cases[] = {
        {"widgets-clock-enabled", false, false, false, false, Document()},
        {"widgets-clock-enabled", true, true, false, true, Document()},
        {"widgets-stats-enabled", true, false, true, true, Document()},
        {"widgets-actions-enabled", true, false, false, true, Document(true)},
    };
    for (const Case& c : cases) {
        // Each case starts with no cached document and no file, otherwise a flag left by the case
        // before could satisfy the checks.
        settings::reset_settings_caches();
        std::filesystem::remove(settings::settings_path());
        // A new window per case, so the page copies start from their defaults and not from the
        // previous switch.
        ui::SettingsWindow fresh;
        // Starts from false, so an expected true for the enabled copy can only come from the
        // handler.
        fresh.set_widgets_enabled(false);
        state.settings = &fresh;
        widget_updates = 0;
        (void)printed([&] { core::on_bool_setting_changed(state, c.key, c.value); });
        if (std::string(c.key) != "widgets-actions-enabled") {
            // Both fields are compared with the same value, whichever of the two keys was raised.
            EXPECT_EQ(field("widgets", "clock_enabled"), Document(c.value)) << c.key;
            EXPECT_EQ(field("widgets", "stats_enabled"), Document(c.value)) << c.key;
        } else {
            EXPECT_EQ(field("widgets", "actions_enabled"), Document(true));
        }
        EXPECT_EQ(field("widgets", "enabled"), c.file_enabled) << c.key;
        EXPECT_EQ(fresh.get_widgets_clock_enabled(), c.clock_copy) << c.key;
        EXPECT_EQ(fresh.get_widgets_stats_enabled(), c.stats_copy) << c.key;
        EXPECT_EQ(fresh.get_widgets_enabled(), c.enabled_copy) << c.key;
        EXPECT_EQ(widget_updates, 1) << c.key;
        // Points state back at the fixture's window before fresh is destroyed at the end of this
        // pass.
        state.settings = &window;
    }
}

// These keys edit one entry of widgets.clock_instances, picked by the window's selected index, and
// not the section itself. The cases run in order on one file, so the list keeps growing richer
// while slots 0 and 1 must stay as they were.
TEST_F(SettingHandlers, ClockWidgetKeysEditTheSelectedInstance) {
    // One instance without an opacity of its own, and a section opacity of 0.5, so a filler copied
    // from the section can be told from one copied from slot 0.
    write_settings(R"({"widgets": {"opacity": 0.5, "clock_instances": [{"size": "S"}]}})");
    // Slot 2 does not exist yet: with one stored instance, the first handler call has to add slots
    // 1 and 2.
    window.set_selected_widget_index(2);
    struct Case {
        std::function<void()> raise;
        const char* field;
        // The value as stored, not as raised: an opacity of 85 percent becomes 0.85, while a
        // border radius of 12 stays 12. Colours are stored as given, even text that is no colour.
        Document expected;
    } cases[] = {
        {[&] { core::on_bool_setting_changed(state, "widgets-stats-show-cpu", false); }, "show_cpu", false},
        {[&] { core::on_bool_setting_changed(state, "widgets-stats-show-ram", false); }, "show_ram", false},
        {[&] { core::on_bool_setting_changed(state, "widgets-stats-show-battery", false); }, "show_battery", false},
        {[&] { core::on_bool_setting_changed(state, "widgets-stats-show-percentage", false); }, "show_percentage",
         false},
        {[&] { core::on_string_setting_changed(state, "widgets-stats-cpu-color", "#123456"); }, "cpu_color",
         "#123456"},
        {[&] { core::on_string_setting_changed(state, "widgets-stats-ram-color", "nonsense"); }, "ram_color",
         "nonsense"},
        {[&] { core::on_string_setting_changed(state, "widgets-stats-battery-color", "#00FF00"); }, "battery_color",
         "#00FF00"},
        {[&] { core::on_string_setting_changed(state, "widgets-size-select", "XL"); }, "size", "XL"},
        {[&] { core::on_int_setting_changed(state, "widgets-opacity", 85); }, "opacity", 0.85},
        {[&] { core::on_int_setting_changed(state, "widgets-stats-border-radius", 12); }, "border_radius", 12},
    };
    for (const Case& c : cases) {
        widget_updates = 0;
        (void)printed(c.raise);
        const Document list = field("widgets", "clock_instances");
        // Three after every case: the first call fills the list and later ones must not add more.
        // ASSERT ends the test here, before the list is indexed out of range.
        ASSERT_EQ(list.size(), 3u) << c.field << ": filled up to the selected slot";
        EXPECT_EQ(list[0]["size"], "S") << "the first instance keeps its own values";
        // Still 0.5 after the opacity case, which sets 0.85 in slot 2 alone.
        EXPECT_EQ(list[1]["opacity"], 0.5) << "fillers are made from the section";
        EXPECT_EQ(list[2][c.field], c.expected) << c.field;
        EXPECT_EQ(widget_updates, 1) << c.field;
    }
    EXPECT_EQ(window.get_widget_size(), "XL") << "the editor shows the selected instance";
    // Card properties are numbered by slot, so card 2 belongs to the selected instance.
    EXPECT_EQ(window.get_card_size_2(), "XL") << "and the cards";
    EXPECT_EQ(window.get_widget_corner_radius(), 12);

    // With the settings window gone, slot 0 is edited and nothing is shown.
    state.settings = nullptr;
    (void)printed([&] { core::on_string_setting_changed(state, "widgets-size-select", "L"); });
    // Slot 0 held S until now. Without a window there is no selected index, and the handler falls
    // back to 0 instead of skipping the write.
    EXPECT_EQ(field("widgets", "clock_instances")[0]["size"], "L");
}

// A clock_instances value that is a single object is accepted as input; the first edit turns it
// into a list and puts the new value in slot 0.
TEST_F(SettingHandlers, ClockInstancesStoredAsAnObjectBecomeAList) {
    write_settings(R"({"widgets": {"clock_instances": {"size": "S"}}})");
    window.set_selected_widget_index(0);
    (void)printed([&] { core::on_bool_setting_changed(state, "widgets-stats-show-cpu", true); });
    const Document list = field("widgets", "clock_instances");
    // Checked before indexing, because list[0] makes sense only on an array.
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list[0]["show_cpu"], true);
}

TEST_F(SettingHandlers, ClockKeysRewriteTheIslandClockAtOnce) {
    island.set_idle_clock_text("stale");
    (void)printed([&] { core::on_bool_setting_changed(state, "clock-24h", true); });
    // The new text depends on the current time, so the test asks only that the marker is gone.
    EXPECT_NE(island.get_idle_clock_text(), "stale");
}

// The text counterpart of the toggle test. Plain keys come from the table and shortcut keys from
// the handler's own list, and the keys of the clock widget editor are counted as covered because
// another test raises them.
TEST_F(SettingHandlers, EveryTextKeyWritesItsFieldAndFollowUps) {
    using V = ui::VedudoWindow;
    using W = ui::SettingsWindow;
    struct Case {
        const char* key;
        const char* value;
        const char* section;
        const char* field;
        // Getter for the island property that must follow, or null when the row checks none; the
        // window getter below works the same way.
        std::function<QString(const V&)> island;
        std::function<QString(const W&)> window;
    } cases[] = {
        {"appearance-mode", "solid", "appearance", "appearance_mode", [](const V& v) { return v.get_appearance_mode(); },
         [](const W& w) { return w.get_appearance_mode(); }},
        {"notch-color", "#112233", "appearance", "notch_color", nullptr, nullptr},
        {"accent-color", "#445566", "appearance", "accent_color", nullptr, nullptr},
        {"idle-pill-mode", "name", "appearance", "idle_pill_mode", [](const V& v) { return v.get_idle_pill_mode(); },
         nullptr},
        {"shape", "curved", "appearance", "shape", [](const V& v) { return v.get_pill_shape(); }, nullptr},
        {"idle-custom-name", "", "appearance", "idle_custom_name", [](const V& v) { return v.get_idle_custom_name(); },
         nullptr},
        {"media-calendar-url", "https://cal.example/private-token/basic.ics", "media", "calendar_url", nullptr,
         nullptr},
        {"drop-default-provider", "kdeconnect", "drop", "default_provider",
         [](const V& v) { return v.get_share_provider(); }, [](const W& w) { return w.get_drop_default_provider(); }},
        {"intelligence-always-on-charging-mode", "pct", "intelligence", "always_on_charging_mode",
         [](const V& v) { return v.get_always_on_charging_mode(); },
         [](const W& w) { return w.get_always_on_charging_mode(); }},
    };
    std::set<std::string> covered = {"widgets-stats-cpu-color", "widgets-stats-ram-color",
                                     "widgets-stats-battery-color", "widgets-size-select"};
    // The idle-custom-name row raises an empty string. Starting from other text makes that row
    // prove that the name is really cleared.
    island.set_idle_custom_name("before");
    for (const Case& c : cases) {
        covered.insert(c.key);
        (void)printed([&] { core::on_string_setting_changed(state, c.key, QString::fromUtf8(c.value)); });
        // For the empty value this asks for a stored empty string; a field that was left out or
        // removed would not match.
        EXPECT_EQ(field(c.section, c.field), Document(c.value)) << c.key;
        if (c.island) { EXPECT_EQ(c.island(island).toStdString(), c.value) << c.key; }
        if (c.window) { EXPECT_EQ(c.window(window).toStdString(), c.value) << c.key; }
    }
    for (const auto key : core::string_setting_keys()) {
        const std::string k = key;
        // rfind with position 0 can match only at the start, so this skips every key that lacks
        // the shortcut- prefix.
        if (k.rfind("shortcut-", 0) != 0) continue;
        covered.insert(k);
        // Drops the 9 characters of shortcut- and then swaps dashes for underscores:
        // shortcut-tab-home becomes tab_home, the field under shortcuts. A new shortcut key is
        // tested without a table row as long as its field follows this naming.
        std::string id = k.substr(9);
        for (char& ch : id)
            if (ch == '-') ch = '_';
        (void)printed([&] { core::on_string_setting_changed(state, key, "Control+Alt+K"); });
        EXPECT_EQ(field("shortcuts", id), "Control+Alt+K") << k;
    }
    const auto keys = core::string_setting_keys();
    // Shortcut keys were taken from this same list, so they always match; the comparison guards
    // the table rows and the four keys named by hand.
    EXPECT_EQ(covered, std::set<std::string>(keys.begin(), keys.end())) << "every key has a row here";
}

// Only the exact values quickshare and kdeconnect have labels of their own here; the empty string
// and QuickShare in another letter case both show LocalSend.
TEST_F(SettingHandlers, ProviderLabels) {
    const struct {
        const char* value;
        const char* label;
    } cases[] = {{"quickshare", "Quick Share"}, {"kdeconnect", "KDE Connect"}, {"localsend", "LocalSend"},
                 {"", "LocalSend"}, {"QuickShare", "LocalSend"}};
    for (const auto& c : cases) {
        (void)printed([&] { core::on_string_setting_changed(state, "drop-default-provider", c.value); });
        EXPECT_EQ(island.get_share_provider_label().toStdString(), c.label) << c.value;
        // The fallback touches the label alone. The value is kept as raised in the island and the
        // file, so QuickShare is stored although LocalSend is shown.
        EXPECT_EQ(island.get_share_provider().toStdString(), c.value);
        EXPECT_EQ(field("drop", "default_provider"), c.value);
    }
}

// Registration depends on the shortcut- prefix and not on whether the key is known, and it is
// given settings that already hold the new value.
TEST_F(SettingHandlers, ShortcutKeysRegisterTheHotkeysAgainEvenWhenUnknown) {
    (void)printed([&] { core::on_string_setting_changed(state, "shortcut-tab-home", "Alt+H"); });
    (void)printed([&] { core::on_string_setting_changed(state, "shortcut-tab-home", ""); });
    const std::string out =
        printed([&] { core::on_string_setting_changed(state, "shortcut-tab-notifications", "Alt+N"); });
    EXPECT_NE(out.find("[Settings] Unknown string setting: shortcut-tab-notifications = Alt+N"), std::string::npos);
    // Alt+H comes from the first call and the empty string from the second. The unknown key adds a
    // third entry, where tab_home is still empty because nothing was written.
    EXPECT_EQ(registered, (std::vector<std::string>{"Alt+H", "", ""}));
    (void)printed([&] { core::on_string_setting_changed(state, "shape", "edge"); });
    EXPECT_EQ(registered.size(), 3u) << "other keys leave the hotkeys alone";
}

// A calendar address can carry a private token in its path, so the log is cut down while the file
// keeps the full address.
TEST_F(SettingHandlers, TheCalendarAddressIsLoggedAsSchemeAndHostOnly) {
    const std::string out = printed([&] {
        core::on_string_setting_changed(state, "media-calendar-url", "https://cal.example/private-token/basic.ics");
    });
    // Searches all of the captured output, so the token may not appear in any line printed during
    // the call.
    EXPECT_EQ(out.find("private-token"), std::string::npos) << out;
    EXPECT_NE(out.find("media-calendar-url = https://cal.example"), std::string::npos) << out;
    EXPECT_EQ(field("media", "calendar_url"), "https://cal.example/private-token/basic.ics") << "stored unchanged";
    // Shortening goes by key: another key's value passes through whole, even with a slash in it.
    EXPECT_EQ(core::string_value_for_log("shape", "x/y"), "x/y");
}

// The callback runs when the saved address differs from the one before. Steps build on each other,
// since each is compared with what the previous step left in the file.
TEST_F(SettingHandlers, ANewCalendarAddressIsReadAtOnce) {
    int reads = 0;
    state.calendar_address_saved = [&] { ++reads; };
    const struct {
        const char* key;
        const char* value;
        // A running total, not a count per step: a repeated address leaves it at 1, and clearing
        // the address raises it from 2 to 3.
        int reads;
    } steps[] = {
        {"media-calendar-url", "https://cal.example/a.ics", 1},
        {"media-calendar-url", "https://cal.example/a.ics", 1},  // saved again as it was: no new read
        {"media-calendar-url", "https://cal.example/b.ics", 2},
        {"shape", "edge", 2},
        {"media-calendar-url", "", 3},                            // cleared: read, to report no source
    };
    for (const auto& step : steps) {
        (void)printed([&] { core::on_string_setting_changed(state, step.key, step.value); });
        EXPECT_EQ(reads, step.reads) << step.key << " = " << step.value;
    }
    // Clearing keeps the field with an empty string in place of removing it.
    EXPECT_EQ(field("media", "calendar_url"), "");
}

// Each row is checked right after its call, so rows may share a field: notch_opacity is 85 after
// appearance-opacity and 70 after notch-opacity.
TEST_F(SettingHandlers, EveryNumberKeyWritesItsField) {
    struct Case {
        const char* key;
        int value;
        const char* section;
        const char* field;
        // Separate from value because negative input is clamped: -5 for drop-keep-max is stored as
        // 0.
        Document stored;
    } cases[] = {
        {"border-radius", 40, "appearance", "border_radius", 40},
        {"idle-width", 300, "appearance", "idle_width", 300},
        {"idle-height", 20, "appearance", "idle_height", 20},
        {"appearance-opacity", 85, "appearance", "notch_opacity", 85},
        {"notch-opacity", 70, "appearance", "notch_opacity", 70},
        {"inactive-opacity", 30, "appearance", "inactive_opacity", 30},
        {"open-delay", 300, "hover", "open_delay", 300},
        {"close-delay", 450, "hover", "close_delay", 450},
        {"reserve-top-height", 80, "advanced", "reserve_top_height", 80},
        {"advanced-reserve-top-height", 90, "advanced", "reserve_top_height", 90},
        {"cal-width", 800, "cal", "width", 800},
        {"cal-height", 400, "cal", "height", 400},
        {"drop-keep-max", 12, "drop", "keep_max", 12},
        {"widgets-clock-count", 3, "widgets", "clock_count", 3},
        // A negative value in a field that reads only 0 or more is stored as 0.
        {"drop-keep-max", -5, "drop", "keep_max", 0},
        {"open-delay", -1, "hover", "open_delay", 0},
    };
    // These two keys write into a clock instance and are raised in
    // ClockWidgetKeysEditTheSelectedInstance.
    std::set<std::string> covered = {"widgets-opacity", "widgets-stats-border-radius"};
    // A field that no row writes, used at the end to show that a write changes its own field and
    // keeps the rest.
    write_settings(R"({"appearance": {"shape": "curved"}})");
    for (const Case& c : cases) {
        covered.insert(c.key);
        (void)printed([&] { core::on_int_setting_changed(state, c.key, c.value); });
        EXPECT_EQ(field(c.section, c.field), c.stored) << c.key << " = " << c.value;
    }
    // Forces load_settings to read the file, so the checks below test what a fresh start would see
    // and not the cached copy.
    settings::reset_settings_caches();
    const settings::LumoxSettings s = settings::load_settings();
    EXPECT_EQ(s.appearance.shape, "curved") << "the other settings survive every write";
    // The -5 row comes after the row that stored 12, so 0 shows that the clamped value replaced it
    // and loads back as a valid number.
    EXPECT_EQ(s.drop.keep_max, 0u);
    const auto keys = core::int_setting_keys();
    EXPECT_EQ(covered, std::set<std::string>(keys.begin(), keys.end())) << "every key has a row here";
}

// The slider gives whole percent and the file keeps 85, but both windows take a fraction, so the
// handler divides by 100 on the way to them.
TEST_F(SettingHandlers, OpacityReachesBothWindowsAsAFraction) {
    (void)printed([&] { core::on_int_setting_changed(state, "appearance-opacity", 85); });
    EXPECT_DOUBLE_EQ(island.get_notch_opacity(), 0.85);
    EXPECT_DOUBLE_EQ(window.get_appearance_opacity(), 0.85);
    (void)printed([&] { core::on_int_setting_changed(state, "cal-width", 700); });
    EXPECT_DOUBLE_EQ(island.get_notch_opacity(), 0.85) << "other keys never touch the island";
}

// The delays are set before the file is saved, so hovering uses the new timing even when saving
// fails.
TEST_F(SettingHandlers, HoverDelaysChangeBeforeTheWrite) {
    (void)printed([] { (void)settings::load_settings(); });
    std::filesystem::create_directories(settings::settings_path());  // the write fails
    (void)printed([&] { core::on_int_setting_changed(state, "open-delay", 300); });
    (void)printed([&] { core::on_int_setting_changed(state, "close-delay", 250); });
    // Both globals are checked after both calls, which also shows that neither key writes the
    // other's delay.
    EXPECT_EQ(process::hover_open_delay.load(), 300u);
    EXPECT_EQ(process::hover_close_delay.load(), 250u);
}

// Size sliders always update the idle target, but move the visible pill only while it is at rest.
// Cases share one animation, so each starts from the geometry the last one left.
TEST_F(SettingHandlers, PillSlidersMoveTheIdlePill) {
    // Width, height and radius, in that order. The object is local to the test while state keeps a
    // pointer to it, so no handler may run after the test body ends.
    core::PillAnimation animation({260, 38, 20});
    state.pill_animation = &animation;
    struct Case {
        const char* key;
        int value;
        // Set by hand before each call: in phase 0 the current geometry follows the slider, in
        // phase 3 it must not.
        std::uint8_t phase;
        // The radius is worked out anew for width and height: the smaller of 40 and half of 20, so
        // 10. The border-radius key takes 40 as it is, without that limit.
        core::PillGeometry idle;
        bool current_follows;
    } cases[] = {
        // radius 40 with height 20: half the height
        {"idle-height", 20, 0, {260, 20, 10}, true},
        {"border-radius", 40, 0, {260, 20, 40}, true},
        {"idle-width", 300, 3, {300, 20, 10}, false},
    };
    // The height and width cases take their radius from this island property, so it must be set
    // before the loop.
    island.set_border_radius(40);
    for (const Case& c : cases) {
        animation.phase = c.phase;
        // Copied before the call, to compare with when the pill must hold still: in the phase 3
        // case it is {260, 20, 40}, left by the border-radius case.
        const core::PillGeometry before = animation.current;
        const double pill_width_before = island.get_pill_width();
        (void)printed([&] { core::on_int_setting_changed(state, c.key, c.value); });
        EXPECT_EQ(animation.idle_target, c.idle) << c.key;
        EXPECT_EQ(animation.current, c.current_follows ? c.idle : before) << c.key;
        if (!c.current_follows) {
            EXPECT_EQ(island.get_pill_width(), pill_width_before) << "an open pill keeps its size";
        }
    }
    // The island's idle width changes even while the pill is open; only the size on screen waits.
    EXPECT_EQ(island.get_idle_width(), 300);
    EXPECT_EQ(island.get_idle_height(), 20);
    EXPECT_EQ(island.get_pill_height(), 20);
    // Still the value from the border-radius case. The last case computed a target radius of 10,
    // but in phase 3 it does not reach the island.
    EXPECT_EQ(island.get_pill_radius(), 40);
}

// Live updates are optional and saving is not: with both windows null, one key of each handler
// must still reach the file, and no handler may use the null pointers.
TEST_F(SettingHandlers, AGoneIslandStillGetsTheFileWritten) {
    state.island = nullptr;
    state.settings = nullptr;
    (void)printed([&] { core::on_bool_setting_changed(state, "auto-hide", true); });
    (void)printed([&] { core::on_int_setting_changed(state, "idle-width", 320); });
    (void)printed([&] { core::on_string_setting_changed(state, "shape", "edge"); });
    EXPECT_EQ(field("appearance", "auto_hide"), true);
    EXPECT_EQ(field("appearance", "idle_width"), 320);
    EXPECT_EQ(field("appearance", "shape"), "edge");
}

}  // namespace
