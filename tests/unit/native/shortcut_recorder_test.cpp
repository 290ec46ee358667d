// Recording a shortcut from key events: the text each press gives, what is
// swallowed, what passes to the window, and that the recording ends with
// the first captured key.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include "native/shortcut_recorder.h"
#include "platform/fake/fake_global_hotkeys.h"

using namespace lumox;

namespace {

// Records the key presses that reach it.
class KeyWindow : public QWindow {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

struct Press {
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scan;  // native key code; 0: none
};

struct Recording {
    std::shared_ptr<platform::FakeGlobalHotkeys> keys = std::make_shared<platform::FakeGlobalHotkeys>();
    native::ShortcutRecorder recorder{keys};
    KeyWindow window;
    std::vector<std::pair<QString, QString>> captured;

    Recording() {
        // A US keyboard's codes under X11: 10 is 1/!, 38 a/A, 65 space,
        // 87 keypad 1/End, 107 Print.
        keys->unshifted = {{10, 0x31}, {38, 0x41}, {65, 0x20}, {67, 0x70}, {35, 0xDD}};
        recorder.start(QStringLiteral("tab_home"),
                       [this](const QString& id, const QString& text) { captured.emplace_back(id, text); });
    }
    void press(const Press& p) {
        QKeyEvent override_event(QEvent::ShortcutOverride, p.key, p.mods, p.scan, 0, 0);
        QCoreApplication::sendEvent(&window, &override_event);
        QKeyEvent e(QEvent::KeyPress, p.key, p.mods, p.scan, 0, 0);
        QCoreApplication::sendEvent(&window, &e);
        QCoreApplication::processEvents();
    }
};

TEST(ShortcutRecorder, APressGivesItsText) {
    using Q = Qt::KeyboardModifier;
    struct Case {
        Press press;
        const char* text;
    };
    const Case cases[] = {
        // The unshifted key of the native code: Shift+1 is "Shift+1".
        {{Qt::Key_Exclam, Q::ShiftModifier, 10}, "Shift+1"},
        {{Qt::Key_A, Q::ShiftModifier, 38}, "Shift+A"},
        {{Qt::Key_A, Q::NoModifier, 38}, "A"},
        {{Qt::Key_Space, Q::AltModifier, 65}, "Alt+Space"},
        {{Qt::Key_F1, Q::AltModifier, 67}, "Alt+F1"},
        {{Qt::Key_BraceRight, Qt::KeyboardModifiers(Q::MetaModifier | Q::ShiftModifier | Q::AltModifier |
                                                     Q::ControlModifier), 35},
         "Control+Alt+Shift+Win+BracketRight"},
        // Without a native code (no X11), the toolkit's key.
        {{Qt::Key_S, Qt::KeyboardModifiers(Q::ControlModifier | Q::ShiftModifier), 0}, "Control+Shift+S"},
        {{Qt::Key_Escape, Q::NoModifier, 0}, "Escape"},
        {{Qt::Key_F10, Q::AltModifier, 0}, "Alt+F10"},
        {{Qt::Key_Equal, Q::ControlModifier, 0}, "Control+Plus"},
        {{Qt::Key_Semicolon, Q::NoModifier, 0}, ";"},
    };
    for (const Case& c : cases) {
        Recording r;
        testing::internal::CaptureStdout();
        r.press(c.press);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("[HOOK] Captured shortcut: ") + c.text + "\n");
        ASSERT_EQ(r.captured.size(), 1u) << c.text;
        EXPECT_EQ(r.captured[0], std::make_pair(QStringLiteral("tab_home"), QString::fromLatin1(c.text)));
        EXPECT_TRUE(r.window.keys.empty()) << c.text << ": the captured key reaches no window";
        EXPECT_FALSE(r.recorder.recording());
    }
}

// Lone modifiers are swallowed, unnamed keys pass to the window; neither
// ends the recording, which then takes the next named key.
TEST(ShortcutRecorder, ModifiersAloneAreSwallowedAndUnnamedKeysPass) {
    using Q = Qt::KeyboardModifier;
    Recording r;
    r.press({Qt::Key_Control, Q::ControlModifier, 37});
    r.press({Qt::Key_Shift, Qt::KeyboardModifiers(Q::ControlModifier | Q::ShiftModifier), 50});
    r.press({Qt::Key_Super_L, Q::MetaModifier, 133});
    r.press({Qt::Key_Alt, Q::AltModifier, 0});
    EXPECT_TRUE(r.window.keys.empty());
    r.press({Qt::Key_Print, Q::NoModifier, 107});
    r.press({Qt::Key_1, Q::KeypadModifier, 87});
    r.press({Qt::Key_1, Q::KeypadModifier, 0});
    EXPECT_EQ(r.window.keys, (std::vector<int>{Qt::Key_Print, Qt::Key_1, Qt::Key_1}));
    EXPECT_TRUE(r.recorder.recording());
    EXPECT_TRUE(r.captured.empty());
    testing::internal::CaptureStdout();
    r.press({Qt::Key_A, Qt::KeyboardModifiers(Q::ControlModifier | Q::ShiftModifier), 38});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.captured.size(), 1u);
    EXPECT_EQ(r.captured[0].second, "Control+Shift+A");
    // The recording is over: the next press reaches the window.
    r.press({Qt::Key_A, Q::NoModifier, 38});
    EXPECT_EQ(r.window.keys.back(), Qt::Key_A);
    EXPECT_EQ(r.captured.size(), 1u);
}

TEST(ShortcutRecorder, ACancelledRecordingCapturesNothing) {
    Recording r;
    r.recorder.cancel();
    r.press({Qt::Key_A, Qt::ControlModifier, 38});
    EXPECT_TRUE(r.captured.empty());
    EXPECT_EQ(r.window.keys, std::vector<int>{Qt::Key_A});
}

}  // namespace
