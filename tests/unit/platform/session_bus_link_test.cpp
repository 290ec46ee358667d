// The session bus going away and a bus coming back at the same address: each
// said in one line, and what the program held on it taken up again.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStandardPaths>
#include <QTest>
#include <string>

#include "platform/linux/mpris_sessions.h"
#include "platform/linux/session_bus_link.h"
#include "platform/linux/single_copy.h"
#include "support/private_bus.h"
#include "support/temp_dir.h"

namespace lumox::platform {
namespace {

// The search resumes one character after each hit, so overlapping matches count too. The test
// needs an exact count: a message logged twice must fail as surely as one that never came.
int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SessionBusLink, ABusRestartedAtItsAddressGetsTheOneCopyNameAndTheMediaBack) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
    test::TempDir dir;
    const QString address = QStringLiteral("unix:path=") + QString::fromStdString((dir / "bus").string());
    test::PrivateBus bus(address);
    ASSERT_TRUE(bus.ok());
    SessionBusLink link(address, 50);
    ASSERT_TRUE(link.connection().isConnected());
    SingleCopy copy(link.connection(), ":9", 2000);
    ASSERT_EQ(copy.claim().outcome, SingleCopy::Outcome::First);
    // The media side gets a function, not a connection, so it can ask the link for the current
    // one. A connection stored here would still be the dead one after the restart.
    MprisSessions media([&link] { return link.connection(); });
    ASSERT_TRUE(media.available());
    QObject context;
    int back = 0;
    // The handler receives the new connection, since copy was built on the one that died and has
    // to claim its name again there.
    link.on_return(&context, [&](const QDBusConnection& now) {
        ++back;
        copy.take_up(now);
    });
    const QString name = copy_bus_name(":9");

    // Capturing starts after the setup, so only what the outage and the return write is counted.
    testing::internal::CaptureStdout();
    bus.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link.connection().isConnected(); }, 10000));
    EXPECT_FALSE(media.available());
    ASSERT_TRUE(bus.start());
    // The name is looked up only once the handler has run exactly once, because && stops at a
    // false left side.
    const bool owned_again = QTest::qWaitFor(
        [&] { return back == 1 && bus.connection().interface()->isServiceRegistered(name).value(); }, 10000);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(owned_again) << out;
    EXPECT_EQ(count_of(out, "[DBUS] The session bus went away (" + address.toStdString() + ")"), 1) << out;
    EXPECT_EQ(count_of(out, "[DBUS] The session bus is back (" + address.toStdString() + ")"), 1) << out;
    EXPECT_TRUE(media.available()) << "media control asks the bus that came back";
}

}  // namespace
}  // namespace lumox::platform
