// The battery state as the UI thread sees it: the last worker-thread read.
#include "services/power_poll.h"

#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake/fake_power.h"

namespace lumox::services {
namespace {

using platform::kBatteryUnknown;
using platform::PowerStatus;

TEST(PolledPower, ReadsTheLastPollNotTheSource) {
    auto source = std::make_shared<platform::FakePower>();
    PolledPower power(source);
    source->set(PowerStatus{57, true, true});
    EXPECT_EQ(power.read(), std::nullopt) << "nothing polled yet";
    power.poll();
    EXPECT_EQ(power.read(), (PowerStatus{57, true, true}));
    source->set(PowerStatus{18, false, true});
    EXPECT_EQ(power.read(), (PowerStatus{57, true, true})) << "the source is not read by read()";
    power.poll();
    EXPECT_EQ(power.read(), (PowerStatus{18, false, true}));
    source->set(std::nullopt);
    power.poll();
    EXPECT_EQ(power.read(), std::nullopt) << "an unreadable state is passed on";
    EXPECT_EQ(PolledPower(nullptr).read(), std::nullopt);
}

// The watch reads the source once at its start and then only when the source
// tells of a change: while nothing changes its thread waits on the source
// (for an hour at most), it reads nothing each second.
TEST(PowerWatch, ReadsAgainOnlyWhenTheSourceTellsOfAChange) {
    auto source = std::make_shared<platform::FakePower>();
    source->set(PowerStatus{80, false, true});
    auto power = std::make_shared<PolledPower>(source);
    start_power_watch(power);
    EXPECT_EQ(power->read(), (PowerStatus{80, false, true})) << "read before the watch returns";
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->waits() == 1; }, 5000)) << "the thread waits on the source";
    EXPECT_EQ(source->reads(), 1);
    EXPECT_EQ(source->longest_asked(), kPowerWatchLongest);

    for (const PowerStatus next : {PowerStatus{79, true, true}, PowerStatus{kBatteryUnknown, true, false}}) {
        source->set(next);
        source->change();
        ASSERT_TRUE(QTest::qWaitFor([&] { return power->read() == next; }, 5000)) << int(next.battery_percent);
        ASSERT_TRUE(QTest::qWaitFor([&] { return source->waits() == source->reads(); }, 5000));
    }
    EXPECT_EQ(source->reads(), 3) << "one read per change";
}

}  // namespace
}  // namespace lumox::services
