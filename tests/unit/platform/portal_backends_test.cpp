// The hotkeys and the screenshot of a Wayland session, through a fake desktop
// portal (tests/fakes/fake_desktop_portal.py) on a private bus: what is bound
// and fires, a change bound again in a new session, the picture the portal
// writes, and the X11 ways where the portal lacks an interface.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>

#include "platform/fake/fake_global_hotkeys.h"
#include "platform/fake/fake_screen_capture.h"
#include "platform/linux/portal_global_hotkeys.h"
#include "platform/linux/portal_screen_capture.h"
#include "support/private_bus.h"
#include "support/temp_dir.h"

namespace lumox::platform {
namespace {

namespace fs = std::filesystem;

TEST(PortalTrigger, TheFreedesktopShortcutForm) {
    const std::pair<KeyChord, const char*> cases[] = {
        {{kModAlt, 0x20}, "ALT+space"},
        {{kModControl | kModShift, 0x53}, "CTRL+SHIFT+s"},
        {{kModWin, 0x70}, "LOGO+F1"},
        {{kModControl | kModAlt | kModShift | kModWin, 0x31}, "CTRL+ALT+SHIFT+LOGO+1"},
        {{kModControl, 0xBC}, "CTRL+comma"},
        {{0, 0x0D}, "Return"},
    };
    for (const auto& [chord, trigger] : cases) EXPECT_EQ(portal_trigger(chord).value_or("none"), trigger) << trigger;
    EXPECT_FALSE(portal_trigger({kModAlt, 0x2C}));  // Print Screen: no shortcut text names it
}

class PortalBackends : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        python_ = test::python_with_dbus();
        if (python_.isEmpty()) GTEST_SKIP() << "no python3 with the dbus module";
        ASSERT_TRUE(bus_.ok());
    }
    void TearDown() override {
        if (portal_.state() != QProcess::NotRunning) {
            portal_.kill();
            portal_.waitForFinished(5000);
        }
    }

    void start_portal(const QStringList& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        portal_.setProcessEnvironment(env);
        portal_.start(python_, QStringList{QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_desktop_portal.py"),
                                           "--folder", QString::fromStdString(tmp_.path().string())} +
                                   extra);
        ASSERT_EQ(next_line("READY"), "READY");
    }
    // The portal's next line that starts with prefix (earlier ones are kept
    // for later calls); empty when none comes.
    QString next_line(const QString& prefix) {
        const bool found = QTest::qWaitFor(
            [&] {
                while (portal_.canReadLine()) lines_.push_back(QString::fromUtf8(portal_.readLine()).trimmed());
                for (const QString& l : lines_)
                    if (l.startsWith(prefix)) return true;
                return portal_.state() == QProcess::NotRunning;
            },
            15000);
        for (qsizetype i = 0; found && i < lines_.size(); ++i)
            if (lines_[i].startsWith(prefix)) return lines_.takeAt(i);
        return {};
    }
    void command(const QByteArray& json) { portal_.write(json + "\n"); }

    test::TempDir tmp_;
    QString python_;
    test::PrivateBus bus_;
    QProcess portal_;
    QStringList lines_;
};

TEST_F(PortalBackends, ShortcutsAreBoundFireAndAreBoundAgainWhenChanged) {
    start_portal();
    auto x11 = std::make_shared<FakeGlobalHotkeys>();
    PortalGlobalHotkeys hotkeys(bus_.connection(), x11);
    std::vector<int> pressed;
    hotkeys.set_on_pressed([&](int id) { pressed.push_back(id); });

    const std::vector<int> asked = hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"},
                                                        {103, {kModAlt, 0x20}, "tab_clock", "Open Clock"},
                                                        {200, {kModControl | kModShift, 0x53}, "quick_screenshot",
                                                         "Quick Screenshot"}});
    EXPECT_EQ(asked, (std::vector<int>{201, 200}));  // the earlier id keeps Alt+Space
    const QString created = next_line("CREATED ").section(' ', 1);
    const QString bound = next_line("BOUND ");
    ASSERT_EQ(bound.section(' ', 1, 1), created);
    EXPECT_EQ(QJsonDocument::fromJson(bound.section(' ', 2).toUtf8()).array(),
              QJsonDocument::fromJson(R"([["toggle_lumox", {"description": "Toggle Lumox",
                                                            "preferred_trigger": "ALT+space"}],
                                          ["quick_screenshot", {"description": "Quick Screenshot",
                                                                "preferred_trigger": "CTRL+SHIFT+s"}]])")
                  .array());

    command(R"({"activate": "quick_screenshot"})");
    ASSERT_EQ(next_line("ACTIVATED ").section(QLatin1Char(' '), 1, 1), created);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.empty(); }, 10000));
    EXPECT_EQ(pressed, std::vector<int>{200});

    // A changed shortcut: the old session is closed, a new one binds it.
    (void)hotkeys.replace_all({{200, {kModControl | kModAlt, 0x53}, "quick_screenshot", "Quick Screenshot"}});
    EXPECT_EQ(next_line("CLOSED ").section(' ', 1), created);
    const QString again = next_line("CREATED ").section(' ', 1);
    EXPECT_NE(again, created);
    EXPECT_TRUE(next_line("BOUND ").contains(R"("preferred_trigger": "CTRL+ALT+s")"));
    command(R"({"activate": "quick_screenshot"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 2; }, 10000));

    // Released (a shortcut is being recorded): nothing fires.
    hotkeys.release_all();
    EXPECT_EQ(next_line("CLOSED ").section(' ', 1), again);
    EXPECT_FALSE(hotkeys.on_x11());
    EXPECT_TRUE(x11->replacements.empty());
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(PortalBackends, ASessionReplacedWhileItIsMadeIsClosed) {
    start_portal();
    PortalGlobalHotkeys hotkeys(bus_.connection(), std::make_shared<FakeGlobalHotkeys>());
    // The second set comes before the portal has answered the first.
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    (void)hotkeys.replace_all({{103, {kModAlt, 0x33}, "tab_clock", "Open Clock"}});
    const QString first = next_line("CREATED ").section(' ', 1);
    const QString second = next_line("CREATED ").section(' ', 1);
    EXPECT_EQ(next_line("CLOSED ").section(' ', 1), first);
    const QString bound = next_line("BOUND ");
    EXPECT_EQ(bound.section(' ', 1, 1), second);
    EXPECT_TRUE(bound.contains("tab_clock") && !bound.contains("toggle_lumox")) << bound.toStdString();
}

TEST_F(PortalBackends, WithoutTheShortcutsInterfaceTheX11GrabsHoldThem) {
    start_portal({"--without", "GlobalShortcuts"});
    auto x11 = std::make_shared<FakeGlobalHotkeys>();
    PortalGlobalHotkeys hotkeys(bus_.connection(), x11);
    std::vector<int> pressed;
    hotkeys.set_on_pressed([&](int id) { pressed.push_back(id); });
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys.on_x11(); }, 10000));
    EXPECT_EQ(x11->held_ids(), (std::set<int>{201}));
    EXPECT_TRUE(x11->press({kModAlt, 0x20}));
    EXPECT_EQ(pressed, std::vector<int>{201});
    // From now on straight to the X11 grabs.
    EXPECT_EQ(hotkeys.replace_all({{108, {kModControl, 0xBC}, "open_settings", "Open Settings"}}),
              std::vector<int>{108});
    EXPECT_EQ(x11->held_ids(), (std::set<int>{108}));
}

namespace {

// The X11 grabs, noting what had been printed when they were made.
class GrabsThatReadTheLog : public lumox::platform::GlobalHotkeys {
public:
    explicit GrabsThatReadTheLog(std::shared_ptr<FakeGlobalHotkeys> inner) : inner_(std::move(inner)) {}
    void set_on_pressed(PressedFn on_pressed) override { inner_->set_on_pressed(std::move(on_pressed)); }
    std::vector<int> replace_all(const std::vector<lumox::platform::HotkeyGrab>& grabs) override {
        printed_before_grabs += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return inner_->replace_all(grabs);
    }
    void release_all() override { inner_->release_all(); }
    std::optional<std::uint32_t> unshifted_key(std::uint32_t code) override { return inner_->unshifted_key(code); }
    std::string printed_before_grabs;

private:
    std::shared_ptr<FakeGlobalHotkeys> inner_;
};

}  // namespace

// A reader of the log (a user, a script) that sees "using X11 key grabs" may
// at once find the keys held: the line follows the grabs, never precedes them.
TEST_F(PortalBackends, TheX11FallBackIsSaidOnceItsGrabsAreHeld) {
    start_portal({"--without", "GlobalShortcuts"});
    auto x11 = std::make_shared<GrabsThatReadTheLog>(std::make_shared<FakeGlobalHotkeys>());
    testing::internal::CaptureStdout();
    PortalGlobalHotkeys hotkeys(bus_.connection(), x11);
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys.on_x11(); }, 10000));
    const std::string printed_after = testing::internal::GetCapturedStdout();
    EXPECT_EQ(x11->printed_before_grabs.find("using X11 key grabs"), std::string::npos) << x11->printed_before_grabs;
    EXPECT_NE(printed_after.find("using X11 key grabs"), std::string::npos) << printed_after;
}

TEST_F(PortalBackends, TheScreenshotIsThePortalsPictureAndItsFileGoes) {
    start_portal({"--colour", "2a7fd4"});
    auto x11 = std::make_shared<FakeScreenCapture>();
    PortalScreenCapture capture(bus_.connection(), x11);
    std::optional<std::optional<QImage>> taken;
    capture.grab_first_screen_then([&](std::optional<QImage> picture) { taken = std::move(picture); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
    ASSERT_TRUE(taken->has_value());
    EXPECT_EQ((*taken)->size(), QSize(64, 48));
    EXPECT_EQ((*taken)->pixelColor(10, 10), QColor(0x2a, 0x7f, 0xd4));
    const QString line = next_line("SCREENSHOT ");
    EXPECT_TRUE(line.contains(R"("interactive": false)")) << line.toStdString();
    EXPECT_FALSE(fs::exists(line.section(' ', -1).toStdString()));
    EXPECT_EQ(x11->grabs, 0);
}

TEST_F(PortalBackends, WithoutTheScreenshotInterfaceTheX11ScreenIsTaken) {
    start_portal({"--without", "Screenshot"});
    auto x11 = std::make_shared<FakeScreenCapture>();
    x11->picture = QImage(8, 6, QImage::Format_RGBA8888);
    PortalScreenCapture capture(bus_.connection(), x11);
    for (int round = 1; round <= 2; ++round) {
        std::optional<std::optional<QImage>> taken;
        capture.grab_first_screen_then([&](std::optional<QImage> picture) { taken = std::move(picture); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
        ASSERT_TRUE(taken->has_value());
        EXPECT_EQ((*taken)->size(), QSize(8, 6));
        EXPECT_EQ(x11->grabs, round);
        EXPECT_TRUE(capture.on_x11());
    }
}

}  // namespace
}  // namespace lumox::platform
