// The battery state as the UI thread sees it: the last worker-thread read.
#include "services/power_poll.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_power.h"

namespace lumox::services {
namespace {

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

}  // namespace
}  // namespace lumox::services
