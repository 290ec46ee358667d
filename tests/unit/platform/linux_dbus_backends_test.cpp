// The lock-screen and keep-awake backends against fake logind and screen
// saver services on a private bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/linux/linux_keep_awake.h"
#include "platform/linux/linux_lock_screen.h"
#include "support/private_bus.h"

namespace lumox::platform {
namespace {

// The backends against the fake services on a bus of each case's own.
class DbusBackendsOnPrivateBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        ASSERT_TRUE(bus_.ok());
        buses_ = BusAddresses{bus_.address(), bus_.address()};
    }
    void TearDown() override {
        if (fake_.state() != QProcess::NotRunning) {
            fake_.kill();
            fake_.waitForFinished(5000);
        }
    }

    void start_fake() {
        const QString python = test::python_with_dbus();
        if (python.isEmpty()) GTEST_SKIP() << "no python3 with the dbus module";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        fake_.setProcessEnvironment(env);
        fake_.start(python, {QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_session_services.py")});
        ASSERT_TRUE(fake_.waitForReadyRead(15000)) << fake_.readAllStandardError().toStdString();
        ASSERT_EQ(fake_.readLine().trimmed(), "ready");
    }

    QDBusMessage control(const QString& method, const QList<QVariant>& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall("org.lumox.FakeControl", "/control",
                                                        "org.lumox.FakeControl", method);
        m.setArguments(args);
        return bus_.connection().call(m, QDBus::Block, 5000);
    }
    QStringList calls() { return control("Calls").arguments().value(0).toStringList(); }
    std::pair<int, int> held() {
        const auto a = control("Held").arguments();
        return {a.value(0).toInt(), a.value(1).toInt()};
    }

    test::PrivateBus bus_;
    QProcess fake_;
    BusAddresses buses_;
};

TEST_F(DbusBackendsOnPrivateBus, LockedFollowsLogindOrTheScreenSaver) {
    start_fake();
    LinuxLockScreen screen(buses_);
    const struct { bool logind; bool saver; bool locked; } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false},
    };
    for (const auto& c : cases) {
        control("SetLocked", {c.logind});
        control("SetScreenSaverActive", {c.saver});
        EXPECT_EQ(screen.is_locked(), c.locked) << c.logind << c.saver;
    }
    // The session is looked up once; its LockedHint is read at every poll.
    const QStringList made = calls();
    EXPECT_EQ(made.count("GetSessionByPID"), 1);
    EXPECT_EQ(made.count("Get org.freedesktop.login1.Session LockedHint"), 5);
}

// The watcher is told instead of asking: each wait lasts until logind's hint
// or the screen saver changes (another session property ends none), and
// nothing is asked in between. The bus's signals reach the application's
// thread, which runs here while the worker waits.
TEST_F(DbusBackendsOnPrivateBus, AChangeOfTheLockEndsTheWaitAndNothingIsAskedMeanwhile) {
    using namespace std::chrono_literals;
    start_fake();
    LinuxLockScreen screen(buses_);
    std::atomic<int> waits{0}, told{0};
    std::atomic<bool> locked{false}, stop{false}, done{false};
    std::thread worker([&] {
        while (!stop) {
            // No pause between polls: a backend that polled would spin here.
            if (screen.wait_for_change(0ms)) {
                locked = screen.is_locked();
                ++told;
            }
            ++waits;
        }
        done = true;
    });
    // Ends the worker also when a check fails: a last change ends its wait
    // (the change's signal needs this thread).
    const auto finish = qScopeGuard([&] {
        stop = true;
        control("SetLocked", {true});
        control("SetLocked", {false});
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        worker.join();
    });
    // Once subscribed, the first wait ends at once: the state is read after
    // the subscriptions are in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return told == 1; }, 10000)) << "waits " << waits;
    const struct { const char* what; std::function<void()> act; bool locked; } cases[] = {
        {"logind locks", [&] { control("SetLocked", {true}); }, true},
        {"logind unlocks", [&] { control("SetLocked", {false}); }, false},
        {"another session property, then the screen saver starts",
         [&] {
             control("SendSessionProperties", {QStringList{"IdleHint"}, QStringList{}});
             control("SetScreenSaverActive", {true});
         },
         true},
        {"the screen saver ends", [&] { control("SetScreenSaverActive", {false}); }, false},
    };
    int expected = 1;
    for (const auto& c : cases) {
        c.act();
        ++expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return told == expected && locked == c.locked; }, 10000))
            << c.what << ": told " << told << ", locked " << locked;
    }
    EXPECT_EQ(waits, told) << "every wait ended with news";
    // One read per wait and none in between.
    EXPECT_EQ(calls().count("Get org.freedesktop.login1.Session LockedHint"), told);
}

TEST_F(DbusBackendsOnPrivateBus, InhibitionsAreHeldUntilReleased) {
    start_fake();
    LinuxKeepAwake keep(buses_);
    {
        auto system_only = keep.inhibit(false);
        EXPECT_TRUE(system_only->complete());
        EXPECT_EQ(held(), std::make_pair(1, 0));
        auto with_display = keep.inhibit(true);
        EXPECT_TRUE(with_display->complete());
        EXPECT_EQ(held(), std::make_pair(2, 1));
    }
    EXPECT_EQ(held(), std::make_pair(0, 0));
    const QStringList made = calls();
    EXPECT_EQ(made.count("Inhibit sleep:idle Lumox block"), 2);
    EXPECT_EQ(made.count("ScreenSaver.Inhibit Lumox"), 1);
    EXPECT_EQ(made.count("ScreenSaver.UnInhibit 7"), 1);
}

TEST_F(DbusBackendsOnPrivateBus, RefusedPartsMakeTheRequestIncomplete) {
    start_fake();
    LinuxKeepAwake keep(buses_);
    control("SetGrants", {true, false});
    auto display_refused = keep.inhibit(true);
    EXPECT_FALSE(display_refused->complete());
    EXPECT_TRUE(display_refused->held()) << "the sleep inhibitor is held";
    EXPECT_EQ(display_refused->refusal(), "display: org.freedesktop.DBus.Error.AccessDenied: denied");
    EXPECT_TRUE(keep.inhibit(false)->complete());  // nothing else was asked for
    EXPECT_EQ(keep.inhibit(false)->refusal(), "");
    control("SetGrants", {false, true});
    auto sleep_refused = keep.inhibit(false);
    EXPECT_FALSE(sleep_refused->complete());
    EXPECT_FALSE(sleep_refused->held()) << "nothing at all is held";
    EXPECT_EQ(sleep_refused->refusal(), "sleep: org.freedesktop.DBus.Error.AccessDenied: denied");
    control("SetGrants", {false, false});
    auto both_refused = keep.inhibit(true);
    EXPECT_FALSE(both_refused->held());
    EXPECT_EQ(both_refused->refusal(),
              "sleep: org.freedesktop.DBus.Error.AccessDenied: denied; display: org.freedesktop.DBus.Error.AccessDenied: denied");
}

TEST_F(DbusBackendsOnPrivateBus, NoServicesMeansUnlockedAndNothingHeld) {
    LinuxLockScreen screen(buses_);
    EXPECT_FALSE(screen.is_locked());
    LinuxKeepAwake keep(buses_);
    const auto nothing = keep.inhibit(true);
    EXPECT_FALSE(nothing->complete());
    EXPECT_FALSE(nothing->held());
    // Neither service is on the bus: the bus says so for each part.
    const std::string refusal = nothing->refusal();
    EXPECT_EQ(refusal.rfind("sleep: org.freedesktop.DBus.Error.ServiceUnknown: ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("; display: org.freedesktop.DBus.Error.ServiceUnknown: "), std::string::npos) << refusal;
}

TEST(DbusBackends, UnreachableBusIsNotFatal) {
    const BusAddresses nowhere{"unix:path=/nonexistent/bus", "unix:path=/nonexistent/bus"};
    EXPECT_FALSE(LinuxLockScreen(nowhere).is_locked());
    const auto nothing = LinuxKeepAwake(nowhere).inhibit(true);
    EXPECT_FALSE(nothing->complete());
    EXPECT_FALSE(nothing->held());
    EXPECT_EQ(nothing->refusal().rfind("sleep: no bus", 0), 0u) << nothing->refusal();
    EXPECT_NE(nothing->refusal().find("; display: no bus"), std::string::npos) << nothing->refusal();
}

}  // namespace
}  // namespace lumox::platform
