// The one-copy name: its form per display, and two copies on a private bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QStandardPaths>
#include <QSemaphore>
#include <QThread>
#include <atomic>

#include "platform/linux/single_copy.h"
#include "support/private_bus.h"

namespace lumox::platform {
namespace {

TEST(CopyBusName, OneNamePerDisplayInWhatABusNameHolds) {
    // The screen number is dropped, so :1 and :1.0 are one display. Each run of characters that
    // does not fit becomes a single underscore: in unix:/tmp/.X11-unix/X0 both ":/" and "/."
    // shrink to one. The dot before X11 starts no screen number, so what follows it stays.
    const std::pair<const char*, const char*> cases[] = {
        {":1", "app.lumox.Lumox.display_1"},
        {":1.0", "app.lumox.Lumox.display_1"},
        {":12.3", "app.lumox.Lumox.display_12"},
        {"localhost:10.0", "app.lumox.Lumox.display_localhost_10"},
        {"unix:/tmp/.X11-unix/X0", "app.lumox.Lumox.display_unix_tmp_X11_unix_X0"},
        {"", "app.lumox.Lumox.display_"},
    };
    for (const auto& [display, name] : cases) EXPECT_EQ(copy_bus_name(display).toStdString(), name) << display;
}

// The running copy answers on a thread of its own, as another process would
// while this thread waits in the later start's call.
class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs. Its quit and
        // wait return at once for a thread that was never started.
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        ASSERT_TRUE(bus_.ok());
        runner_.start();
    }
    void TearDown() override {
        // The thread has to end before runner_ is destroyed, as Qt aborts the program when a
        // running QThread is destroyed.
        runner_.quit();
        runner_.wait();
    }
    // A connection of a copy of its own (each copy is one bus client).
    QDBusConnection connection(const char* name) {
        // Qt keeps connections by name and hands back the existing one for a name already in use.
        // Two copies under one name would be the same bus client and could not compete, so each
        // call in a test needs a name of its own.
        return QDBusConnection::connectToBus(bus_.address(), QString::fromLatin1(name));
    }

    test::PrivateBus bus_;
    QThread runner_;
};

TEST_F(TwoCopies, TheSecondShowsTheFirstsSettingsUntilTheFirstLetsGo) {
    std::atomic<int> shown{0};
    std::vector<std::string> launches;
    auto* first = new SingleCopy(connection("first"), ":7", 5000);
    ASSERT_EQ(first->claim().outcome, SingleCopy::Outcome::First);
    // From here on the object belongs to the runner thread, so every later call on it, its
    // deletion included, is sent there with invokeMethod.
    first->moveToThread(&runner_);

    {
        // :7.0 gives the same bus name as :7, so this start meets the first copy.
        SingleCopy second(connection("second"), ":7.0", 5000, QStringLiteral("launcher-42_TIME1234"));
        const SingleCopy::Claim claim = second.claim();
        EXPECT_EQ(claim.outcome, SingleCopy::Outcome::Shown);
        EXPECT_EQ(claim.line, "Lumox is already running on this display: its settings window is shown.");
    }
    // Asked before a handler was set: shown once the handler comes, with
    // the later start's launch.
    QMetaObject::invokeMethod(first,
                              [first, &shown, &launches] {
                                  first->on_show_settings([&shown, &launches](const std::string& launch) {
                                      ++shown;
                                      launches.push_back(launch);
                                  });
                              },
                              Qt::BlockingQueuedConnection);
    // The blocking call returned only after the handler was installed on the other thread, so the
    // request that was waiting has already been delivered.
    EXPECT_EQ(shown, 1);
    {
        SingleCopy plain(connection("plain"), ":7", 5000);
        EXPECT_EQ(plain.claim().outcome, SingleCopy::Outcome::Shown);
    }
    // The plain start carried no launch id, and the handler still ran for it, with an empty
    // string.
    EXPECT_EQ(launches, (std::vector<std::string>{"launcher-42_TIME1234", ""}));

    {
        SingleCopy other_display(connection("other"), ":8", 5000);
        EXPECT_EQ(other_display.claim().outcome, SingleCopy::Outcome::First);
    }

    // Only the name is given up and the object lives on, so the next start becomes First while the
    // old copy still exists. The count of 2 below shows that this start asked nobody to show
    // settings.
    QMetaObject::invokeMethod(first, [first] { first->release(); }, Qt::BlockingQueuedConnection);
    SingleCopy restarted(connection("restarted"), ":7", 5000);
    EXPECT_EQ(restarted.claim().outcome, SingleCopy::Outcome::First);
    EXPECT_EQ(shown, 2);
    // This must happen before TearDown ends the runner's event loop; a blocking call to a stopped
    // loop would never return.
    QMetaObject::invokeMethod(first, [first] { delete first; }, Qt::BlockingQueuedConnection);
}

TEST_F(TwoCopies, ACopyThatHoldsTheNameButDoesNotAnswerEndsTheLaterStart) {
    auto* hung = new SingleCopy(connection("hung"), ":9", 5000);
    ASSERT_EQ(hung->claim().outcome, SingleCopy::Outcome::First);
    hung->moveToThread(&runner_);
    // The running copy's thread is busy with something else until released.
    QSemaphore busy, release;
    // The object lives on another thread, so this call is only queued and returns at once. Waiting
    // on busy then makes sure the runner is really stuck before the later copy asks.
    QMetaObject::invokeMethod(hung, [&] {
        busy.release();
        release.acquire();
    });
    busy.acquire();
    {
        // The wait is cut to 300 ms here, as the answer cannot come and the test would otherwise
        // sit out the full 5000.
        SingleCopy later(connection("later"), ":9", 300);
        const SingleCopy::Claim claim = later.claim();
        EXPECT_EQ(claim.outcome, SingleCopy::Outcome::Failed);
        EXPECT_NE(claim.line.find("Lumox is already running on this display, but it did not answer"),
                  std::string::npos)
            << claim.line;
    }
    // The runner has to be let go first, or the blocking deletion would wait for ever behind the
    // stuck call. That deletion also ensures the call is done with both semaphores before they go
    // out of scope.
    release.release();
    QMetaObject::invokeMethod(hung, [hung] { delete hung; }, Qt::BlockingQueuedConnection);
}

// A command (lumox --toggle) hands its action to the copy on its display and
// learns whether it ran: taken, no such action, or no copy at all.
TEST_F(TwoCopies, ACommandsActionRunsInTheCopyOfItsDisplay) {
    std::vector<std::string> ran;
    auto* running = new SingleCopy(connection("running"), ":5", 5000);
    ASSERT_EQ(running->claim().outcome, SingleCopy::Outcome::First);
    // Returning false refuses the action, which the sender sees as "no action named". The handler
    // is set before the move, while the object still belongs to this thread.
    running->on_run_action([&ran](const std::string& name) {
        if (name != "toggle_lumox" && name != "tab_clock") return false;
        ran.push_back(name);
        return true;
    });
    running->moveToThread(&runner_);

    const QDBusConnection command = connection("command");
    const ActionHandOver toggled = hand_action_to_running_copy(command, ":5.0", QStringLiteral("toggle_lumox"), 5000);
    EXPECT_TRUE(toggled.sent) << toggled.line;
    const ActionHandOver unknown = hand_action_to_running_copy(command, ":5", QStringLiteral("fly"), 5000);
    EXPECT_FALSE(unknown.sent);
    EXPECT_NE(unknown.line.find("The running Lumox did not take the action"), std::string::npos) << unknown.line;
    EXPECT_NE(unknown.line.find("no action named fly"), std::string::npos) << unknown.line;
    const ActionHandOver none = hand_action_to_running_copy(command, ":6", QStringLiteral("toggle_lumox"), 5000);
    EXPECT_FALSE(none.sent);
    EXPECT_EQ(none.line, "Lumox is not running on this display (:6)");

    QMetaObject::invokeMethod(running, [running] { delete running; }, Qt::BlockingQueuedConnection);
    // Neither the refused action nor the one meant for display :6 got here. The blocking deletion
    // above has ended the runner's use of the list, so it can be read without a lock.
    EXPECT_EQ(ran, std::vector<std::string>{"toggle_lumox"});
}

TEST(SingleCopyWithoutBus, RunsUnchecked) {
    // Nothing can connect to this address, so there is no bus to hold a name on. That is reported
    // as Unchecked, apart from Failed, which stands for a copy that holds the name and stays
    // silent.
    SingleCopy copy(QDBusConnection::connectToBus(QStringLiteral("disabled:"), QStringLiteral("none")), ":1", 1000);
    const SingleCopy::Claim claim = copy.claim();
    EXPECT_EQ(claim.outcome, SingleCopy::Outcome::Unchecked);
    EXPECT_NE(claim.line.find("[DBUS] No session bus"), std::string::npos) << claim.line;
}

}  // namespace
}  // namespace lumox::platform
