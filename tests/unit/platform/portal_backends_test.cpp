// The hotkeys and the screenshot of a Wayland session, through a fake desktop
// portal (tests/fakes/fake_desktop_portal.py) on a private bus: what is bound
// and fires, a change bound again in a new session, the picture the portal
// writes, and the X11 ways where the portal lacks an interface.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>

#include "platform/fake/fake_global_hotkeys.h"
#include "platform/fake/fake_screen_capture.h"
#include "platform/linux/kde_global_hotkeys.h"
#include "platform/linux/portal_global_hotkeys.h"
#include "platform/linux/portal_screen_capture.h"
#include "platform/linux/session_bus_link.h"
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

    void start_portal(const QStringList& extra = {}, const QString& address = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address.isEmpty() ? bus_.address() : address);
        portal_.setProcessEnvironment(env);
        portal_.start(python_, QStringList{QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_desktop_portal.py"),
                                           "--folder", QString::fromStdString(tmp_.path().string())} +
                                   extra);
        ASSERT_EQ(next_line("READY"), "READY");
    }
    // Started without running this thread's events (a bus link's return
    // waits until the portal is on the bus).
    void start_portal_before_events(const QString& address) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        portal_.setProcessEnvironment(env);
        portal_.start(python_, {QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_desktop_portal.py"), "--folder",
                                QString::fromStdString(tmp_.path().string())});
        while (portal_.waitForReadyRead(15000)) {
            while (portal_.canReadLine()) lines_.push_back(QString::fromUtf8(portal_.readLine()).trimmed());
            if (lines_.removeAll("READY") > 0) return;
        }
        ADD_FAILURE() << "the portal did not start";
    }
    void stop_portal() {
        portal_.kill();
        portal_.waitForFinished(5000);
        lines_.clear();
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
    // Replaced while the portal's registry is asked: only the second set is asked for.
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    (void)hotkeys.replace_all({{103, {kModAlt, 0x33}, "tab_clock", "Open Clock"}});
    const QString only = next_line("CREATED ").section(' ', 1);
    QString bound = next_line("BOUND ");
    EXPECT_EQ(bound.section(' ', 1, 1), only);
    EXPECT_TRUE(bound.contains("tab_clock") && !bound.contains("toggle_lumox")) << bound.toStdString();
    EXPECT_FALSE(lines_.join(' ').contains("CREATED")) << lines_.join('\n').toStdString();

    // The next set comes before the portal has answered the one before it.
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    (void)hotkeys.replace_all({{108, {kModControl, 0xBC}, "open_settings", "Open Settings"}});
    EXPECT_EQ(next_line("CLOSED ").section(' ', 1), only);
    const QString first = next_line("CREATED ").section(' ', 1);
    const QString second = next_line("CREATED ").section(' ', 1);
    EXPECT_EQ(next_line("CLOSED ").section(' ', 1), first);
    bound = next_line("BOUND ");
    EXPECT_EQ(bound.section(' ', 1, 1), second);
    EXPECT_TRUE(bound.contains("open_settings") && !bound.contains("toggle_lumox")) << bound.toStdString();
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
    PortalScreenCapture capture(bus_.connection());
    std::optional<std::optional<QImage>> taken;
    capture.grab_first_screen_then([&](std::optional<QImage> picture) { taken = std::move(picture); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
    ASSERT_TRUE(taken->has_value());
    EXPECT_EQ((*taken)->size(), QSize(64, 48));
    EXPECT_EQ((*taken)->pixelColor(10, 10), QColor(0x2a, 0x7f, 0xd4));
    const QString line = next_line("SCREENSHOT ");
    EXPECT_TRUE(line.contains(R"("interactive": false)")) << line.toStdString();
    EXPECT_FALSE(fs::exists(line.section(' ', -1).toStdString()));
}

// The picture file goes only when the portal made it for the request: a
// file that was there before (a portal naming the user's own) stays.
TEST_F(PortalBackends, AFileThatWasThereBeforeTheRequestIsKept) {
    const fs::path own = tmp_.path() / "precious.png";
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(QColor(0x11, 0x22, 0x33));
    ASSERT_TRUE(picture.save(QString::fromStdString(own.string()), "PNG"));
    fs::last_write_time(own, fs::file_time_type::clock::now() - std::chrono::hours(1));
    start_portal({"--screenshot-file", QString::fromStdString(own.string())});
    PortalScreenCapture capture(bus_.connection());
    std::optional<std::optional<QImage>> taken;
    capture.grab_first_screen_then([&](std::optional<QImage> p) { taken = std::move(p); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
    ASSERT_TRUE(taken->has_value());
    EXPECT_EQ((*taken)->size(), QSize(8, 6));
    EXPECT_TRUE(fs::exists(own));
}

// On Wayland the X root holds only the X11 windows over black: where the
// portal gives no picture, no picture is made up.
TEST_F(PortalBackends, WithoutAPictureFromThePortalTheCaptureFails) {
    const fs::path fifo = tmp_.path() / "shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        QStringList portal;
        const char* said;
    } cases[] = {
        {{"--without", "Screenshot"}, "[CAPTURE] No Screenshot desktop portal (org.freedesktop.DBus.Error."
                                      "UnknownMethod): the screen cannot be captured on this Wayland session"},
        // A dialog nobody answers: the request is closed after its time.
        {{"--screenshot-unanswered"}, "[CAPTURE] The desktop portal took no screenshot: no answer within 0.3 s"},
        // A FIFO would hold the UI thread until someone writes into it.
        {{"--screenshot-file", QString::fromStdString(fifo.string())},
         "[CAPTURE] The desktop portal's screenshot could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        start_portal(c.portal);
        testing::internal::CaptureStdout();
        {
            PortalScreenCapture capture(bus_.connection(), 300);
            for (int round = 1; round <= 2; ++round) {
                std::optional<std::optional<QImage>> taken;
                capture.grab_first_screen_then([&](std::optional<QImage> picture) { taken = std::move(picture); });
                ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
                EXPECT_FALSE(taken->has_value());
            }
            EXPECT_FALSE(capture.grab_first_screen());
        }
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.portal.contains("--screenshot-unanswered")) {
            EXPECT_TRUE(next_line("REQUEST-CLOSED ").contains("lumox_screenshot_1"));
        }
        portal_.kill();
        portal_.waitForFinished(5000);
        lines_.clear();
    }
    EXPECT_TRUE(fs::exists(fifo));  // named by the portal, not made by it: kept
}

// What real portals answer where they cannot hold the shortcuts (KDE's
// backend outside Plasma, a portal without the caller's application id, a
// backend that hangs): the X11 grabs take over, said with the answer.
TEST_F(PortalBackends, AShortcutsPortalThatFailsLeavesTheKeysToTheX11Grabs) {
    const struct {
        QStringList portal;
        const char* said;
    } cases[] = {
        {{"--session-answer", "2"}, "[HOTKEY] The desktop portal refused a shortcuts session (answer 2): "},
        {{"--bind-none"}, "[HOTKEY] The desktop portal bound 0 of 2 shortcuts: "},
        {{"--session-answer", "-1"}, "[HOTKEY] The desktop portal's shortcuts session failed (no answer within 0.3 s): "},
        {{"--without", "GlobalShortcuts"},
         "[HOTKEY] No GlobalShortcuts desktop portal (org.freedesktop.DBus.Error.UnknownMethod): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        start_portal(c.portal);
        auto x11 = std::make_shared<FakeGlobalHotkeys>();
        testing::internal::CaptureStdout();
        {
            PortalGlobalHotkeys hotkeys(bus_.connection(), x11, 300);
            std::vector<int> pressed;
            hotkeys.set_on_pressed([&](int id) { pressed.push_back(id); });
            (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"},
                                       {108, {kModControl, 0xBC}, "open_settings", "Open Settings"}});
            ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys.on_x11(); }, 10000));
            EXPECT_EQ(x11->held_ids(), (std::set<int>{201, 108}));
            EXPECT_TRUE(x11->press({kModAlt, 0x20}));
            EXPECT_EQ(pressed, std::vector<int>{201});
        }
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(std::string(c.said) + "using X11 key grabs, which see keys only while an X11 window "
                                                  "has focus"),
                  std::string::npos)
            << said;
        if (c.portal.contains("--bind-none")) {
            EXPECT_FALSE(next_line("CLOSED ").isEmpty());  // the useless session goes
        }
        portal_.kill();
        portal_.waitForFinished(5000);
        lines_.clear();
    }
}

// A program outside a sandbox names its desktop entry before its first
// request, where the portal has a registry; without one it goes on.
TEST_F(PortalBackends, TheDesktopEntryIsNamedWhereThePortalHasARegistry) {
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry);
        start_portal(registry ? QStringList{} : QStringList{"--without", "org.freedesktop.host.portal.Registry"});
        PortalGlobalHotkeys hotkeys(bus_.connection(), std::make_shared<FakeGlobalHotkeys>());
        (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
        EXPECT_FALSE(next_line("BOUND ").isEmpty());
        EXPECT_EQ(lines_.contains("REGISTERED lumox"), registry) << lines_.join('\n').toStdString();
        portal_.kill();
        portal_.waitForFinished(5000);
        lines_.clear();
    }
}

// Outside Plasma (no org.kde.kglobalaccel on the bus) the next way holds the
// keys; the service is looked up, never started.
TEST_F(PortalBackends, WithoutKdesShortcutServiceTheNextWayHoldsTheKeys) {
    auto next = std::make_shared<FakeGlobalHotkeys>();
    testing::internal::CaptureStdout();
    KdeGlobalHotkeys hotkeys(bus_.connection(), next);
    std::vector<int> pressed;
    hotkeys.set_on_pressed([&](int id) { pressed.push_back(id); });
    EXPECT_EQ(hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}}), std::vector<int>{201});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys.on_next(); }, 10000));
    EXPECT_EQ(next->held_ids(), (std::set<int>{201}));
    EXPECT_TRUE(next->press({kModAlt, 0x20}));
    EXPECT_EQ(pressed, std::vector<int>{201});
    (void)hotkeys.replace_all({{108, {kModControl, 0xBC}, "open_settings", "Open Settings"}});
    EXPECT_EQ(next->held_ids(), (std::set<int>{108}));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "[HOTKEY] No KDE global shortcut service (org.kde.kglobalaccel) on the session bus: asking the "
                  "GlobalShortcuts desktop portal"),
              std::string::npos);
}

// The session bus goes away and a bus comes back at its address: the
// shortcuts that the portal bound on the old bus, and a set changed while the
// bus was away, are bound through the portal on the new one; the bus being
// away is no answer of the portal, so the X11 grabs never take over.
TEST_F(PortalBackends, ABusThatCameBackHasTheShortcutsBoundAgain) {
    const QString address = QStringLiteral("unix:path=") + QString::fromStdString((tmp_ / "restarted-bus").string());
    test::PrivateBus bus(address);
    ASSERT_TRUE(bus.ok());
    start_portal({}, address);
    SessionBusLink link(address, 50);
    auto x11 = std::make_shared<FakeGlobalHotkeys>();
    auto portal = std::make_shared<PortalGlobalHotkeys>(link.connection(), x11);
    // As on a Wayland session outside Plasma: KDE's service is missing, the portal holds the keys.
    KdeGlobalHotkeys hotkeys(link.connection(), portal);
    QObject context;
    link.on_return(&context, [&](const QDBusConnection& now) {
        portal->take_up(now);
        hotkeys.take_up(now);
    });
    std::vector<int> pressed;
    hotkeys.set_on_pressed([&](int id) { pressed.push_back(id); });
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"}});
    const QString first = next_line("BOUND ").section(' ', 1, 1);
    ASSERT_FALSE(first.isEmpty());

    testing::internal::CaptureStdout();
    stop_portal();
    bus.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.connection().isConnected(); }, 10000));
    // Changed while the bus is away.
    (void)hotkeys.replace_all({{201, {kModAlt, 0x20}, "toggle_lumox", "Toggle Lumox"},
                               {103, {kModControl | kModAlt, 0x33}, "tab_clock", "Open Clock"}});
    QCoreApplication::processEvents();  // the failed calls' answers, while the bus is away
    ASSERT_TRUE(bus.start());
    start_portal_before_events(address);
    const QString bound = next_line("BOUND ");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(bound.isEmpty()) << out;
    EXPECT_TRUE(bound.contains(R"("preferred_trigger": "ALT+space")") &&
                bound.contains(R"("preferred_trigger": "CTRL+ALT+3")"))
        << bound.toStdString();
    command(R"({"activate": "tab_clock"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.empty(); }, 10000));
    EXPECT_EQ(pressed, std::vector<int>{103});
    EXPECT_FALSE(portal->on_x11()) << out;
    EXPECT_TRUE(x11->replacements.empty()) << out;
    EXPECT_EQ(out.find("X11 key grabs"), std::string::npos) << out;
}

TEST(KdeKeyCode, QtsKeyWithItsModifiers) {
    const std::pair<KeyChord, int> cases[] = {
        {{kModAlt, 0x20}, (Qt::ALT | Qt::Key_Space).toCombined()},
        {{kModControl | kModShift, 0x53}, (Qt::CTRL | Qt::SHIFT | Qt::Key_S).toCombined()},
        {{kModWin, 0x70}, (Qt::META | Qt::Key_F1).toCombined()},
        {{kModControl | kModAlt, 0x33}, (Qt::CTRL | Qt::ALT | Qt::Key_3).toCombined()},
        {{kModControl, 0xC0}, (Qt::CTRL | Qt::Key_QuoteLeft).toCombined()},
    };
    for (const auto& [chord, code] : cases) EXPECT_EQ(kde_key_code(chord).value_or(-1), code) << code;
    EXPECT_FALSE(kde_key_code({kModAlt, 0x2C}));
}

}  // namespace
}  // namespace lumox::platform
