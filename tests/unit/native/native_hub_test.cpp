// The native hub: which shortcuts it holds, what a pressed hotkey does, the
// ways out, and the tray pill's gate on the optional refreshes.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/tray_pill_animation.h"
#include "native/hotkey_ids.h"
#include "native/native_hub.h"
#include "platform/fake/fake_global_hotkeys.h"
#include "services/app_context.h"

using namespace lumox;
using platform::HotkeyGrab;
using platform::KeyChord;

namespace {

constexpr std::uint32_t kAlt = platform::kModAlt, kCtrl = platform::kModControl;

// The hub with fake hotkeys and exits that record what they were asked.
struct HubFixture {
    std::shared_ptr<platform::FakeGlobalHotkeys> keys = std::make_shared<platform::FakeGlobalHotkeys>();
    std::vector<std::string> events;  // "start <path>", "exit <code>", with the held ids before
    std::vector<int> actions;
    core::SteadyClock::time_point now{};
    std::unique_ptr<native::NativeHub> hub;

    explicit HubFixture(settings::LumoxSettings s = {}, std::filesystem::path exe = "/opt/lumox/lumox") {
        native::HubParts parts;
        parts.pill = std::make_unique<core::TrayPillAnimation>(s.appearance, [this] { return now; });
        parts.hotkeys = keys;
        parts.hotkey_action = [this](int id) { actions.push_back(id); };
        parts.executable = std::move(exe);
        parts.tray = false;
        parts.exits.start_program = [this](const std::filesystem::path& p) {
            events.push_back("start " + p.string() + " held " + std::to_string(keys->held.size()));
            return true;
        };
        parts.exits.exit_process = [this](int code) {
            events.push_back("exit " + std::to_string(code) + " held " + std::to_string(keys->held.size()));
        };
        services::AppStates states;
        states.event_bus = std::make_shared<EventBus>();
        hub = std::make_unique<native::NativeHub>(services::assemble_app_context(s, states), s, std::move(parts));
    }
    void advance_ms(int ms) { now += std::chrono::milliseconds(ms); }
};

settings::LumoxSettings with_shortcuts(std::initializer_list<std::pair<std::string_view, std::string>> texts) {
    settings::LumoxSettings s;
    for (const auto& [field, text] : texts) s.shortcuts.*native::shortcut_slot(field)->text = text;
    return s;
}

TEST(NativeHub, HoldsTheShortcutsOfTheSettingsInRegistrationOrder) {
    {
        HubFixture f;  // the defaults: only the island toggle
        EXPECT_EQ(f.keys->held, (std::vector<HotkeyGrab>{{201, KeyChord{kAlt, 0x20}}}));
    }
    // Duplicates go to the earlier id (tab_stats 107 registers before
    // open_settings 108 and quick_screenshot 200); texts that read as no
    // combination and the ids without an action are left out.
    HubFixture f(with_shortcuts({{"toggle_lumox", ""},
                                 {"quick_screenshot", "Ctrl+Alt+S"},
                                 {"open_settings", "ctrl+alt+s"},
                                 {"tab_stats", "Control+Alt+S"},
                                 {"tab_home", "Alt+F25"},
                                 {"tab_calendar", "Ctrl+Alt+3"},
                                 {"tab_capture", "Ctrl+Alt+4"},
                                 {"quick_record_toggle", "Ctrl+Alt+5"},
                                 {"quit_lumox", "Ctrl+Alt+Q"}}));
    ASSERT_EQ(f.keys->replacements.size(), 1u);
    EXPECT_EQ(f.keys->replacements[0],
              (std::vector<HotkeyGrab>{{107, KeyChord{kCtrl | kAlt, 0x53}},
                                       {108, KeyChord{kCtrl | kAlt, 0x53}},
                                       {200, KeyChord{kCtrl | kAlt, 0x53}},
                                       {208, KeyChord{kCtrl | kAlt, 0x51}}}));
    EXPECT_EQ(f.hub->held_hotkeys(), (std::vector<int>{107, 208}));
}

// A new registration replaces exactly the old set: a cleared or changed
// shortcut stops at once; a combination another program holds is skipped
// and the rest are held.
TEST(NativeHub, ReRegistrationReplacesTheWholeSet) {
    HubFixture f(with_shortcuts({{"tab_home", "Ctrl+Alt+1"}, {"tab_media", "Ctrl+Alt+2"}}));
    EXPECT_EQ(f.keys->held_ids(), (std::set<int>{100, 101, 201}));
    f.keys->held_elsewhere = {KeyChord{kCtrl | kAlt, 0x31}};
    f.hub->register_hotkeys(with_shortcuts({{"toggle_lumox", ""}, {"tab_home", "Ctrl+Alt+1"},
                                            {"tab_media", "Ctrl+Alt+9"}}));
    EXPECT_EQ(f.keys->held_ids(), (std::set<int>{101}));
    EXPECT_FALSE(f.keys->press(KeyChord{kCtrl | kAlt, 0x32})) << "the old media combination is let go";
    EXPECT_TRUE(f.keys->press(KeyChord{kCtrl | kAlt, 0x39}));
}

// While a recording holds the hotkeys off, registrations hold nothing; the
// end of the recording holds the current set again.
TEST(NativeHub, SuspendedHotkeysStayOffUntilResumed) {
    HubFixture f(with_shortcuts({{"tab_home", "Ctrl+Alt+1"}}));
    f.hub->suspend_hotkeys();
    EXPECT_TRUE(f.keys->held.empty());
    f.hub->register_hotkeys(with_shortcuts({{"tab_home", "Ctrl+Alt+7"}}));
    EXPECT_TRUE(f.keys->held.empty());
    f.hub->resume_hotkeys(with_shortcuts({{"tab_home", "Ctrl+Alt+7"}}));
    EXPECT_EQ(f.keys->held_ids(), (std::set<int>{100, 201}));
}

TEST(NativeHub, APressLogsItsIdAndPostsTheAction) {
    HubFixture f(with_shortcuts({{"tab_clock", "Ctrl+Alt+4"}}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(f.keys->press(KeyChord{kCtrl | kAlt, 0x34}));
    EXPECT_TRUE(f.actions.empty()) << "the action runs after the key's event";
    QCoreApplication::processEvents();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[HOTKEY] Triggered hotkey ID: 103\n");
    EXPECT_EQ(f.actions, std::vector<int>{103});
}

// Restart and quit let go of the hotkeys before anything else happens; a
// restart without a known executable keeps the program running when a
// hotkey asked, and still ends it from the tray.
TEST(NativeHub, WaysOutReleaseTheHotkeysFirst) {
    struct Case {
        const char* name;
        std::filesystem::path exe;
        std::function<void(native::NativeHub&)> act;
        std::vector<std::string> events;
        std::string log;
    };
    const Case cases[] = {
        {"restart hotkey", "/opt/lumox/lumox", [](native::NativeHub& h) { h.on_hotkey(207); },
         {"start /opt/lumox/lumox held 0", "exit 0 held 0"},
         "[HOTKEY] Triggered hotkey ID: 207\n[HOTKEY] Restarting Lumox...\n"},
        {"restart hotkey without path", "", [](native::NativeHub& h) { h.on_hotkey(207); }, {},
         "[HOTKEY] Triggered hotkey ID: 207\n[HOTKEY] Restarting Lumox...\n"},
        {"quit hotkey", "/opt/lumox/lumox", [](native::NativeHub& h) { h.on_hotkey(208); }, {"exit 0 held 0"},
         "[HOTKEY] Triggered hotkey ID: 208\n[HOTKEY] Quitting Lumox...\n"},
        {"tray restart", "/opt/lumox/lumox", [](native::NativeHub& h) { h.on_tray_restart(); },
         {"start /opt/lumox/lumox held 0", "exit 0 held 0"}, ""},
        {"tray restart without path", "", [](native::NativeHub& h) { h.on_tray_restart(); }, {"exit 0 held 0"}, ""},
        {"tray quit", "/opt/lumox/lumox", [](native::NativeHub& h) { h.on_tray_quit(); }, {"exit 0 held 0"}, ""},
    };
    for (const Case& c : cases) {
        HubFixture f({}, c.exe);
        testing::internal::CaptureStdout();
        c.act(*f.hub);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.name;
        EXPECT_EQ(f.events, c.events) << c.name;
        EXPECT_EQ(f.keys->held.empty(), !c.events.empty()) << c.name;
    }
}

TEST(NativeHub, TraySettingsRaisesOpenSettingsOnTheBus) {
    HubFixture f;
    int opened = 0;
    f.hub->context().event_bus->register_listener([&](const AppEvent& e) { opened += e == AppEvent::OpenSettings; });
    f.hub->on_tray_settings();
    EXPECT_EQ(opened, 1);
}

// The refreshes of timers 3, 4, 5 and 7 run from the click that opens the
// tray pill until its collapse has finished (469 ms after the closing
// click); a click while the collapse shows its content changes nothing.
TEST(NativeHub, TheTrayPillGatesTheOptionalRefreshes) {
    HubFixture f;
    const auto gated = [&] {
        return f.hub->timer_running(3) && f.hub->timer_running(4) && f.hub->timer_running(5) &&
               f.hub->timer_running(7);
    };
    EXPECT_TRUE(f.hub->timer_running(2));
    EXPECT_FALSE(f.hub->timer_running(1));
    EXPECT_FALSE(gated());

    f.hub->on_tray_click();
    EXPECT_TRUE(f.hub->pill_open());
    EXPECT_TRUE(gated()) << "the gate opens with the click";
    EXPECT_TRUE(f.hub->timer_running(1));
    f.advance_ms(900);
    f.hub->step_pill();  // settles open
    f.hub->step_pill();
    EXPECT_FALSE(f.hub->timer_running(1)) << "the 8 ms step rests once the pill is still";

    f.hub->on_tray_click();  // collapse
    f.advance_ms(40);
    f.hub->step_pill();
    f.hub->on_tray_click();  // in closing-content: ignored
    f.advance_ms(428);       // 468 ms into the collapse
    f.hub->step_pill();
    EXPECT_TRUE(f.hub->pill_open());
    EXPECT_TRUE(gated());
    f.advance_ms(2);
    f.hub->step_pill();
    EXPECT_FALSE(f.hub->pill_open());
    EXPECT_FALSE(gated()) << "the gate closes when the collapse has finished";
    EXPECT_TRUE(f.hub->timer_running(2)) << "the clock refresh runs always";

    // A click while closing turns it round.
    f.hub->on_tray_click();
    f.advance_ms(900);
    f.hub->step_pill();
    f.hub->on_tray_click();
    f.advance_ms(200);
    f.hub->step_pill();
    f.hub->on_tray_click();
    EXPECT_TRUE(f.hub->pill_open());
    f.advance_ms(900);
    f.hub->step_pill();
    EXPECT_TRUE(f.hub->pill_open()) << "opened again";
}

}  // namespace
