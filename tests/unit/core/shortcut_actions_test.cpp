// Recording, cancelling and clearing shortcuts: what is stored, shown and
// held as hotkeys at each step.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "core/shortcut_actions.h"
#include "core/tray_pill_animation.h"
#include "native/hotkey_ids.h"
#include "native/native_hub.h"
#include "platform/fake/fake_global_hotkeys.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "ui/settings_window.h"

using namespace lumox;
using platform::KeyChord;

namespace {

constexpr std::uint32_t kCtrl = platform::kModControl, kAlt = platform::kModAlt;

// A whole settings page for one test, with the hub and the recorder sharing one fake hotkey
// holder, so keys->held shows the effect of both. Member order matters: actions keeps a pointer to
// window and is declared after it, so it is destroyed first.
struct Page {
    test::FakePlatform fx;
    std::shared_ptr<platform::FakeGlobalHotkeys> keys = std::make_shared<platform::FakeGlobalHotkeys>();
    std::unique_ptr<native::NativeHub> hub;
    ui::SettingsWindow window;
    std::unique_ptr<core::ShortcutActions> actions;
    QWindow keyboard;  // where the key presses go

    // The caches are dropped before load_settings, so that the hub starts from this test's own
    // settings folder. The handlers are installed last because they refer to actions, which must
    // exist by then.
    Page() {
        settings::reset_settings_caches();
        native::HubParts parts;
        parts.hotkeys = keys;
        parts.tray = false;
        hub = std::make_unique<native::NativeHub>(services::AppContext{}, settings::load_settings(), std::move(parts));
        actions = std::make_unique<core::ShortcutActions>(&window, keys);
        core::install_shortcut_handlers(window, *actions);
    }
    ~Page() { settings::reset_settings_caches(); }

    // Goes through the window's callback, as a click on the shortcut box would, and returns what
    // was printed so that a test can compare the log.
    std::string record(const char* id) {
        testing::internal::CaptureStdout();
        window.invoke_record_shortcut(QString::fromLatin1(id));
        return testing::internal::GetCapturedStdout();
    }
    std::string clear(const char* id) {
        testing::internal::CaptureStdout();
        window.invoke_clear_shortcut(QString::fromLatin1(id));
        return testing::internal::GetCapturedStdout();
    }
    // The event goes to a window that the recorder was never given, so a recording has to catch
    // presses wherever they land. sendEvent delivers at once; processEvents then runs whatever the
    // press queued, so callers can check results straight away. The output is captured just to
    // keep it off the console.
    void press(int key, Qt::KeyboardModifiers mods) {
        testing::internal::CaptureStdout();
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(&keyboard, &e);
        QCoreApplication::processEvents();
        testing::internal::GetCapturedStdout();
    }
    // The slot holds a pointer to member, applied here to freshly loaded shortcuts. Pass an id
    // that has a slot; the test with tab_notifications, which has none, searches the file text
    // instead.
    std::string stored(const char* id) { return settings::load_settings().shortcuts.*native::shortcut_slot(id)->text; }
};

TEST(ShortcutActions, ARecordingStoresShowsAndHoldsTheCombination) {
    Page p;
    EXPECT_EQ(p.record("tab_home"),
              "[SHORTCUT] Recording shortcut for: tab_home\n"
              "[SHORTCUT] Thread-local hook registered with status: true\n");
    EXPECT_EQ(p.window.get_recording_shortcut(), "tab_home");
    EXPECT_TRUE(p.keys->held.empty()) << "the hotkeys are let go while recording";

    p.press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(p.window.get_recording_shortcut(), "tab_home") << "a lone modifier does not end it";
    p.press(Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(p.stored("tab_home"), "Control+Alt+H");
    EXPECT_EQ(p.window.get_shortcut_tab_home(), "Control+Alt+H");
    EXPECT_EQ(p.window.get_recording_shortcut(), "");
    // Id 100 is the new tab_home combination. Id 201 is toggle_lumox, which is held from the start
    // and comes back once the recording ends.
    EXPECT_EQ(p.keys->held, (std::vector<platform::HotkeyGrab>{{100, KeyChord{kCtrl | kAlt, 0x48}},
                                                               {201, KeyChord{kAlt, 0x20}}}));
}

// A second click on the same box cancels; a click on another box moves the
// recording; neither stores anything.
TEST(ShortcutActions, CancellingAndMovingStoreNothing) {
    Page p;
    // A marker that matches nothing stored: the stored text stays empty, so any write to this row,
    // even of the empty text, would replace it and be noticed.
    p.window.set_shortcut_tab_media(QStringLiteral("shown"));
    p.record("tab_media");
    EXPECT_EQ(p.record("tab_media"), "[SHORTCUT] Cancelled recording shortcut for: tab_media\n");
    EXPECT_EQ(p.window.get_recording_shortcut(), "");
    EXPECT_EQ(p.keys->held_ids(), (std::set<int>{201})) << "the hotkeys are held again";
    // Pressed after the cancel, so it must be ignored; the same combination during the recording
    // would have been stored.
    p.press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(p.stored("tab_media"), "");
    EXPECT_EQ(p.window.get_shortcut_tab_media(), "shown");

    p.record("tab_media");
    p.record("tab_clock");
    EXPECT_EQ(p.window.get_recording_shortcut(), "tab_clock");
    // Moving to another box must not take the hotkeys back in between: they stay released until
    // the second recording ends.
    EXPECT_TRUE(p.keys->held.empty());
    p.press(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(p.stored("tab_clock"), "Alt+K");
    EXPECT_EQ(p.stored("tab_media"), "");
    EXPECT_EQ(p.window.get_shortcut_tab_media(), "shown");
}

TEST(ShortcutActions, ClearingStoresAndShowsTheEmptyText) {
    Page p;
    EXPECT_EQ(p.clear("toggle_lumox").rfind("[SHORTCUT] Clearing shortcut for: toggle_lumox\n", 0), 0u);
    EXPECT_EQ(p.stored("toggle_lumox"), "");
    EXPECT_TRUE(p.keys->held.empty()) << "a cleared shortcut stops at once";
    // The whole output is compared here, unlike the prefix test for toggle_lumox above, so an
    // unknown id may print nothing beyond this line.
    EXPECT_EQ(p.clear("tab_notifications"), "[SHORTCUT] Clearing shortcut for: tab_notifications\n");
    EXPECT_EQ(test::read_file(settings::settings_path()).find("tab_notifications"), std::string::npos)
        << "an id outside the seventeen only logs";

    // Clearing while recording: the recording goes on, the hotkeys stay off.
    p.record("tab_home");
    // Clearing outside a recording updates the held hotkeys at once. Here it must leave them
    // released, since the keys being pressed are meant for the recording.
    p.clear("toggle_lumox");
    EXPECT_EQ(p.window.get_recording_shortcut(), "tab_home");
    EXPECT_TRUE(p.keys->held.empty());
}

// A recording left running in a hidden settings window does not keep the
// hotkeys off: they are held while it is hidden and let go when it shows.
TEST(ShortcutActions, TheHotkeysFollowTheWindowWhileRecording) {
    Page p;
    QQuickWindow quick;
    p.window.attach_window(&quick);
    quick.show();
    p.record("tab_home");
    EXPECT_TRUE(p.keys->held.empty());
    quick.hide();
    // Just 201 is held, because tab_home has no combination stored yet. After Shift+F2 is recorded
    // below, 100 joins it.
    EXPECT_EQ(p.keys->held_ids(), (std::set<int>{201}));
    EXPECT_EQ(p.window.get_recording_shortcut(), "tab_home") << "the recording goes on";
    quick.show();
    EXPECT_TRUE(p.keys->held.empty());
    p.press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(p.stored("tab_home"), "Shift+F2");
    // With no recording running, hiding and showing must neither release nor change the hotkeys.
    quick.hide();
    quick.show();
    EXPECT_EQ(p.keys->held_ids(), (std::set<int>{100, 201})) << "after the recording the window changes nothing";

    // The window's close callback ends a recording: nothing shows it any
    // more, the hotkeys are held and stay held when the window shows again.
    p.record("tab_media");
    // Called directly, in place of the window's close callback. The press of Alt+M further down
    // then finds no recording and stores nothing.
    p.actions->end_recording();
    EXPECT_EQ(p.window.get_recording_shortcut(), "");
    EXPECT_EQ(p.keys->held_ids(), (std::set<int>{100, 201}));
    quick.hide();
    quick.show();
    EXPECT_EQ(p.keys->held_ids(), (std::set<int>{100, 201}));
    p.press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(p.stored("tab_media"), "");
}

}  // namespace
