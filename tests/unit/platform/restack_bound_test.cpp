#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

#include "platform/restack_bound.h"

using namespace lumox::platform;
using namespace std::chrono_literals;
using Verdict = RestackBound::Verdict;

namespace lumox::platform {
void PrintTo(Verdict v, std::ostream* os) {
    *os << (v == Verdict::restack ? "restack" : v == Verdict::give_up ? "give_up" : "left_alone");
}
}  // namespace lumox::platform

// Five restacks a second at most, on a clock the test moves.
struct RestackBoundTest : ::testing::Test {
    std::chrono::steady_clock::time_point now{};
    RestackBound bound{5, 1000ms, [this] { return now; }};

    // The verdicts of restacks of the window `pause` apart.
    std::vector<Verdict> restacks(std::uint32_t window, int count, std::chrono::milliseconds pause) {
        std::vector<Verdict> verdicts;
        for (int i = 0; i < count; ++i) {
            if (i > 0) now += pause;
            verdicts.push_back(bound.ask(window));
        }
        return verdicts;
    }
};

namespace {

std::vector<Verdict> repeated_verdict(int count, Verdict v) { return std::vector<Verdict>(static_cast<std::size_t>(count), v); }

}  // namespace

TEST_F(RestackBoundTest, AFightIsGivenUpOnceAndLeftAlone) {
    // Back and forth as fast as the round trips go: the sixth restack
    // within the second is refused, said once, and nothing later restacks.
    std::vector<Verdict> expected = repeated_verdict(5, Verdict::restack);
    expected.push_back(Verdict::give_up);
    EXPECT_EQ(restacks(7, 6, 2ms), expected);
    now += 1h;
    EXPECT_EQ(restacks(7, 3, 2ms), repeated_verdict(3, Verdict::left_alone));
}

TEST_F(RestackBoundTest, RestacksAtTheBoundsPaceGoOnForEver) {
    // One every fifth of a second, bursts of five a second apart: never more
    // than five within any second.
    EXPECT_EQ(restacks(7, 100, 200ms), repeated_verdict(100, Verdict::restack));
    for (int burst = 0; burst < 10; ++burst) {
        now += 1000ms;
        EXPECT_EQ(restacks(7, 5, 1ms), repeated_verdict(5, Verdict::restack)) << "burst " << burst;
    }
}

TEST_F(RestackBoundTest, EachWindowHasItsOwnCountAndIsCountedAfreshWhenKeptAgain) {
    restacks(7, 6, 1ms);
    EXPECT_EQ(bound.ask(8), Verdict::restack);
    EXPECT_EQ(bound.ask(7), Verdict::left_alone);
    bound.forget(7);
    EXPECT_EQ(restacks(7, 5, 1ms), repeated_verdict(5, Verdict::restack));
    EXPECT_EQ(bound.ask(7), Verdict::give_up);
}
