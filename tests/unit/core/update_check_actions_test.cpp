/*
 * Follows an update check from the button press to the window's text, with the network replaced by
 * a fetch callback and the opener by a recording fake. A manual check shows "Checking...", and its
 * result reaches the window through the event loop, which is why the tests wait;
 * periodic_update_check has fetched and logged by the time it returns and leaves only the window
 * change for later. Once an update is announced, the same button opens its address instead of
 * fetching. Windows are handed over as weak pointers, so a result for a destroyed window is
 * dropped.
 */
#include "core/update_check_actions.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

#include "platform/fake/fake_opener.h"
#include "platform/platform.h"
#include "ui/settings_window.h"

namespace lumox::core {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A successful answer: the manifest is set and the error text is empty. failure() builds the
// opposite, no manifest and a text.
services::ManifestOrError manifest(const std::string& version, const std::string& url = "https://example.org/dl") {
    return {services::VersionManifest{version, "stable", url}, {}};
}
services::ManifestOrError failure(const std::string& text) { return {std::nullopt, text}; }

// A settings window state object, a recording opener, and a record of every
// status the window showed, in order.
struct UpdateCheckFixture : ::testing::Test {
    std::unique_ptr<ui::SettingsWindow> window = std::make_unique<ui::SettingsWindow>();
    // Becomes null by itself when the window is destroyed. A test that replaces the window has to
    // assign this again, or the calls under test would see a closed window. It must stay declared
    // after window, whose pointer it reads.
    QPointer<ui::SettingsWindow> weak{window.get()};
    std::shared_ptr<platform::FakeOpener> opener = std::make_shared<platform::FakeOpener>();
    std::vector<QString> statuses;
    // Counts calls of the fetch callback. It is atomic so that the count holds whichever thread
    // the fetch runs on.
    std::atomic<int> fetches{0};

    // Installs a platform that has only the opener set; TearDown puts the Linux platform back for
    // later tests. The status recording is tied to this first window, so a window that a test
    // creates later adds nothing to statuses.
    void SetUp() override {
        platform::Platform p;
        p.opener = opener;
        platform::install(std::move(p));
        QObject::connect(window.get(), &ui::SettingsWindow::update_status_changed, window.get(),
                         [this] { statuses.push_back(window->get_update_status()); });
    }
    void TearDown() override { platform::install(platform::linux_platform()); }

    // Builds a config whose fetch counts the call and gives a fixed answer. The answer is captured
    // by value, so the callback may run after this function has returned, but it also uses the
    // fixture, which must still exist then.
    UpdateCheckConfig answering(services::ManifestOrError answer) {
        UpdateCheckConfig config;
        config.fetch = [this, answer] {
            ++fetches;
            return answer;
        };
        // Short enough to watch a status being cleared; the waits of 50 and 100 ms in the tests
        // below are chosen to outlast it.
        config.status_reset = 30ms;
        return config;
    }

    // Presses the update button and waits for the status to settle on `last`.
    void press_and_wait(const UpdateCheckConfig& config, const QString& last) {
        window->on_check_for_updates([this, config] { on_check_for_updates(weak, config); });
        // Capturing starts before the press so that the log holds all that the check prints.
        testing::internal::CaptureStdout();
        window->invoke_check_for_updates();
        // The size test comes first, so back() is not called on an empty vector, and it also
        // demands a second status after the first. Waiting this way runs the event loop, without
        // which neither the posted result nor the reset timer would arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return statuses.size() >= 2 && statuses.back() == last; }, 5000));
        log = testing::internal::GetCapturedStdout();
    }
    std::string log;
};

TEST_F(UpdateCheckFixture, ManualCheckUpToDateShowsItThenClears) {
    press_and_wait(answering(manifest("0.1.0")), "");
    // ElementsAre fixes order and count: exactly three changes, with no status signalled twice.
    EXPECT_THAT(statuses, ElementsAre("Checking...", "Up to date!", ""));
    EXPECT_FALSE(window->get_update_available());
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_EQ(log, "");  // nothing is logged for a successful manual check
}

TEST_F(UpdateCheckFixture, ManualCheckFailureShowsConnectionFailedThenClears) {
    // The fetch's own error text goes to the log only, while the window shows a short fixed
    // message.
    press_and_wait(answering(failure("Operation timed out after 5000 milliseconds")), "");
    EXPECT_THAT(statuses, ElementsAre("Checking...", "Connection failed", ""));
    EXPECT_FALSE(window->get_update_available());
    EXPECT_EQ(log, "[UPDATER-ERROR] Failed to fetch version: Operation timed out after 5000 milliseconds\n");
}

TEST_F(UpdateCheckFixture, ManualCheckFindsNewerVersionAndTheButtonThenOpensIt) {
    const UpdateCheckConfig config = answering(manifest("0.2.0", "https://example.org/lumox-0.2.0"));
    // An announcement is the second and last status, so this wait ends on it and not on an empty
    // text.
    press_and_wait(config, "New version available: v0.2.0");
    EXPECT_TRUE(window->get_update_available());
    EXPECT_EQ(window->get_update_url(), "https://example.org/lumox-0.2.0");
    QTest::qWait(100);  // well past the reset delay: an announcement never clears
    EXPECT_EQ(window->get_update_status(), "New version available: v0.2.0");

    testing::internal::CaptureStdout();
    // Same handler as before, but the window now has an update available, so the press takes the
    // opening branch. That happens within the call, which is why the checks below need no wait.
    window->invoke_check_for_updates();
    const std::string opened_log = testing::internal::GetCapturedStdout();
    EXPECT_THAT(opener->opened(), ElementsAre("https://example.org/lumox-0.2.0"));
    EXPECT_EQ(opened_log, "[UPDATER] Opening update URL: https://example.org/lumox-0.2.0\n");
    EXPECT_EQ(fetches.load(), 1);  // the button opened instead of checking again
    EXPECT_EQ(window->get_update_status(), "New version available: v0.2.0");
}

TEST_F(UpdateCheckFixture, PeriodicCheckAnnouncesOnlyANewerVersion) {
    struct Case {
        services::ManifestOrError answer;
        const char* log;
        bool announced;
    };
    const Case cases[] = {
        {failure("Couldn't connect to server"),
         "[UPDATER] Running periodic update check...\n"
         "[UPDATER-ERROR] Periodic update check failed: Couldn't connect to server\n",
         false},
        {manifest("0.1.0-beta"),
         "[UPDATER] Running periodic update check...\n"
         "[UPDATER] App is up to date (v0.1.0).\n",
         false},
        {manifest("1.0.0"),
         "[UPDATER] Running periodic update check...\n"
         "[UPDATER] New update found: v1.0.0\n",
         true},
    };
    // A failed periodic check is only logged: unlike a manual one it leaves the status empty.
    // 0.1.0-beta is a pre-release of 0.1.0 and so not newer, while 1.0.0 is announced.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        // A new window for each case keeps an earlier announcement from showing up in the next
        // one. Replacing it destroys the old window, which sets weak to null, so weak is assigned
        // again.
        window = std::make_unique<ui::SettingsWindow>();
        weak = window.get();
        testing::internal::CaptureStdout();
        periodic_update_check(weak, [&] { return c.answer; });
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        QTest::qWait(20);  // let a posted closure run
        EXPECT_EQ(window->get_update_available(), c.announced);
        EXPECT_EQ(window->get_update_status(), c.announced ? "New version available: v1.0.0" : "");
        EXPECT_EQ(window->get_update_url(), c.announced ? "https://example.org/dl" : "");
    }
}

TEST_F(UpdateCheckFixture, AManifestVersionIsLoggedAndShownOnOneLineWithinTheCap) {
    // A line break would start a forged log line; 60,000 characters would
    // be shown whole.
    const std::string forged = "2.0\n[UPDATER] App is up to date (v9).\r";
    const std::string longest = "3." + std::string(60000, '9');
    struct Case {
        std::string version;
        std::string shown;  // after "v"
    };
    // The line feed and the carriage return each become four visible characters, a backslash
    // followed by x0A or x0D. The cap of 4096 counts the whole version text, so the long one keeps
    // "3." and 4094 nines.
    const Case cases[] = {
        {forged, "2.0\\x0A[UPDATER] App is up to date (v9).\\x0D"},
        {longest, longest.substr(0, 4096)},
    };
    for (const Case& c : cases) {
        window = std::make_unique<ui::SettingsWindow>();
        weak = window.get();
        testing::internal::CaptureStdout();
        periodic_update_check(weak, [&] { return manifest(c.version); });
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, "[UPDATER] Running periodic update check...\n[UPDATER] New update found: v" + c.shown + "\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->get_update_available(); }, 5000));
        // The window has to show the same cleaned and shortened text as the log.
        EXPECT_EQ(window->get_update_status().toStdString(), "New version available: v" + c.shown);
    }
}

TEST_F(UpdateCheckFixture, OnlyWebAddressesFromTheManifestAreOffered) {
    struct Case {
        const char* url;
        bool offered;
    };
    const Case cases[] = {
        {"https://example.org/download?v=2", true},
        {"HTTPS://example.org/x", true},
        {"http://127.0.0.1:8080/dl", true},
        {"http://localhost/dl", true},
        {"http://[::1]/dl", true},
        {"http://example.org/dl", false},  // plain http only to this machine
        {"file:///usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"/tmp/payload.sh", false},
        {"https://", false},
        {"https://exa mple.org/", false},
        {"https://example.org/\n--flag", false},
        {"smb://server/share", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(is_openable_update_address(c.url), c.offered);
        window = std::make_unique<ui::SettingsWindow>();
        weak = window.get();
        testing::internal::CaptureStdout();
        // A refused address does not hide the update: the version is announced all the same, with
        // an empty address.
        show_update_available(weak, "2.0", c.url);
        // With an update already announced this press either opens the address or does nothing, so
        // the answer given here must stay unused; the fetch count after the loop confirms it.
        on_check_for_updates(weak, answering(manifest("2.0")));
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(window->get_update_available());
        EXPECT_EQ(window->get_update_url().toStdString(), c.offered ? c.url : "");
    }
    // The opener is shared by all the windows of the loop, so its list grows across the cases: two
    // https rows and three http rows for the local machine make five.
    EXPECT_EQ(opener->opened().size(), 5u);  // exactly the offered ones
    EXPECT_EQ(fetches.load(), 0);
}

TEST_F(UpdateCheckFixture, AddressWrittenByTheWindowIsCheckedBeforeOpening) {
    // Writes the properties directly, going round the filter in show_update_available, so that
    // only the check made at opening time can refuse the address.
    window->set_update_available(true);
    window->set_update_url("file:///etc/passwd");
    testing::internal::CaptureStdout();
    on_check_for_updates(weak, answering(manifest("2.0")));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("[UPDATER-ERROR] Not opening"));
    EXPECT_TRUE(opener->opened().empty());

    window->set_update_url("");  // no address: the button does nothing
    on_check_for_updates(weak, answering(manifest("2.0")));
    EXPECT_TRUE(opener->opened().empty());
    // Neither press fell back to a new check, though the config could have answered one.
    EXPECT_EQ(fetches.load(), 0);
}

TEST_F(UpdateCheckFixture, ResetTimersLeaveAChangedStatusAlone) {
    // The timer bodies: only their own text is cleared.
    window->set_update_status("Checking...");
    // Each function clears one text: reset_update_button "Up to date!" and reset_update_status
    // "Connection failed". Each is tried on the other's text below, since clearing too much would
    // wipe the status of a newer check.
    reset_update_button(weak);
    reset_update_status(weak);
    EXPECT_EQ(window->get_update_status(), "Checking...");
    window->set_update_status("Up to date!");
    reset_update_status(weak);
    EXPECT_EQ(window->get_update_status(), "Up to date!");
    reset_update_button(weak);
    EXPECT_EQ(window->get_update_status(), "");
    window->set_update_status("Connection failed");
    reset_update_button(weak);
    EXPECT_EQ(window->get_update_status(), "Connection failed");
    reset_update_status(weak);
    EXPECT_EQ(window->get_update_status(), "");

    // The timers themselves: another check changes the status meanwhile. A
    // probe started after them with the same delay fires after them.
    show_update_check_result(weak, "0.1.0", "", false, 30ms);
    show_update_check_failed(weak, 30ms);
    // Written after both timers have started, so when they fire neither finds the text it was
    // meant to clear.
    window->set_update_status("Checking...");
    bool probe = false;
    QTimer::singleShot(30ms, window.get(), [&] { probe = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe; }, 5000));
    EXPECT_EQ(window->get_update_status(), "Checking...");
}

TEST_F(UpdateCheckFixture, ManualResultNeverTakesBackAnAnnouncedUpdate) {
    show_update_available(weak, "0.3.0", "https://example.org/0.3.0");
    // Both kinds of manual result arrive after the announcement, and the one with the older
    // version brings another address. Flag, address and status must all stay those of 0.3.0.
    show_update_check_result(weak, "0.1.0", "https://example.org/old", false, 30ms);
    show_update_check_failed(weak, 30ms);
    EXPECT_TRUE(window->get_update_available());
    EXPECT_EQ(window->get_update_url(), "https://example.org/0.3.0");
    EXPECT_EQ(window->get_update_status(), "New version available: v0.3.0");
}

TEST_F(UpdateCheckFixture, ResultsForAClosedWindowAreDropped) {
    window->on_check_for_updates([this] {
        UpdateCheckConfig config = answering(manifest("0.1.0"));
        on_check_for_updates(weak, config);
    });
    window->invoke_check_for_updates();
    // The fetch callback uses the fixture and not the window, so it can still finish and be
    // counted after the window is gone.
    window.reset();  // closed before the result arrives
    EXPECT_TRUE(QTest::qWaitFor([&] { return fetches.load() == 1; }, 5000));
    QTest::qWait(50);  // the posted result runs against a gone window
    show_update_available(weak, "1.0", "https://example.org");
    reset_update_button(weak);
    // With a null window this must stop before fetching; a check started here would raise the
    // count above 1.
    on_check_for_updates(weak, answering(manifest("1.0")));
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_TRUE(opener->opened().empty());
}

TEST_F(UpdateCheckFixture, InstalledHandlerRunsTheManualCheck) {
    // The config is a temporary that ends with this statement, so the handler needs its own copy
    // for the later press.
    install_update_check_handler(*window, answering(manifest("9.9")));
    window->invoke_check_for_updates();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->get_update_available(); }, 5000));
    EXPECT_EQ(window->get_update_status(), "New version available: v9.9");
}

}  // namespace
}  // namespace lumox::core
