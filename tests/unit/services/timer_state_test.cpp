/*
 * Checks the countdown, the stopwatch and the conversion between seconds and text. The fixture
 * tests go through the shared record on a clock moved by hand, while the TimerState tests pass the
 * time to each command themselves. Nothing ticks in between: elapsed time is worked out when the
 * state is read or advanced, so a countdown that ran out is marked stopped at that point.
 */
#include "services/timer_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumox::services {
namespace {

using namespace std::chrono_literals;

// A shared record on a hand-stepped clock.
struct ManualClock {
    // Held by pointer so that the function given to the timer shares this value; a copied Instant
    // would never see advance().
    std::shared_ptr<Instant> now = std::make_shared<Instant>(Instant{} + 1000h);
    SharedTimerState::Clock clock() const {
        return [now = now] { return *now; };
    }
    void advance(Duration d) { *now += d; }
};

struct TimerFixture : ::testing::Test {
    ManualClock clock;
    // Must be declared after clock, as members are initialised in that order and this one uses it.
    // GoogleTest builds a new fixture for each test, so no state carries over.
    SharedTimerState timer{clock.clock()};
};

TEST_F(TimerFixture, StartsAtTheDefaultsWithNothingRunning) {
    // The fields are stopwatch milliseconds, timer total, timer remaining, timer running and
    // stopwatch running.
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 1530, 1530, false, false}));
}

TEST_F(TimerFixture, PauseKeepsTheExactRemainingTimeForTheNextStart) {
    toggle_timer(timer);
    clock.advance(2500ms);
    toggle_timer(timer);  // pause
    // 1530 s less 2.5 s leaves 1527.5 s, shown as 1527. The half second is kept inside, and the
    // steps below depend on it.
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 1530, 1527, false, false}));
    clock.advance(10s);  // time while paused is not counted
    toggle_timer(timer);
    clock.advance(1527s);
    EXPECT_EQ(read_clock_state(timer).timer_remaining_secs, 0u);  // 0.5 s left, truncated
    // A reading of 0 does not mean finished: the timer runs until the last fraction is used up.
    EXPECT_TRUE(read_clock_state(timer).timer_running);
    clock.advance(500ms);
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 1530, 0, false, false}));
}

TEST_F(TimerFixture, UnreadExpiryStopsAtZeroAndTheNextStartUsesTheTotal) {
    set_timer_duration(timer, 60);
    toggle_timer(timer);
    clock.advance(5min);
    const ClockReading done = read_clock_state(timer);
    EXPECT_EQ(done.timer_remaining_secs, 0u);
    EXPECT_FALSE(done.timer_running);
    // The read above has already stopped the timer, so this toggle starts it anew from 60 rather
    // than pausing it.
    toggle_timer(timer);
    clock.advance(1s);
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 60, 59, true, false}));
}

TEST_F(TimerFixture, ZeroDurationStopsAtTheFirstRead) {
    set_timer_duration(timer, 0);
    toggle_timer(timer);
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 0, 0, false, false}));
}

TEST_F(TimerFixture, ResetWhileRunningRestoresTheTotalStopped) {
    toggle_timer(timer);
    clock.advance(100s);
    reset_timer(timer);
    // More time passes after the reset to show that the countdown is really stopped, not just
    // refilled.
    clock.advance(100s);
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 1530, 1530, false, false}));
}

TEST_F(TimerFixture, StopwatchCountsOnlyRunningIntervals) {
    toggle_stopwatch(timer);
    clock.advance(1234ms);
    toggle_stopwatch(timer);
    clock.advance(1h);
    toggle_stopwatch(timer);
    clock.advance(60s);
    // 1234 ms and 60 s give 61234; the hour in between was spent stopped.
    EXPECT_EQ(read_clock_state(timer), (ClockReading{61234, 1530, 1530, false, true}));
    // Reading while running moves the mark: nothing is counted twice.
    clock.advance(10ms);
    EXPECT_EQ(read_clock_state(timer).stopwatch_ms, 61244u);
    reset_stopwatch(timer);
    clock.advance(1s);
    EXPECT_EQ(read_clock_state(timer), (ClockReading{0, 1530, 1530, false, false}));
}

TEST(TimerState, InvariantsHoldAfterEveryCommand) {
    TimerState s;
    Instant now{};
    const auto check = [&] {
        // A deadline or start mark exists exactly while its clock runs, so code may dereference it
        // after testing the flag.
        EXPECT_EQ(s.timer_deadline.has_value(), s.timer_running);
        EXPECT_EQ(s.stopwatch_start.has_value(), s.stopwatch_running);
    };
    toggle_timer(s, now), check();
    toggle_stopwatch(s, now), check();
    now += 3s;
    advance_clock(s, now), check();
    // The timer is running here, so this also covers a change of duration in the middle of a
    // countdown.
    set_timer_duration(s, 5), check();
    toggle_timer(s, now), check();
    now += 1h;
    advance_clock(s, now), check();
    toggle_stopwatch(s, now), check();
    reset_stopwatch(s), check();
    reset_timer(s), check();
}

TEST(TimerState, ClockGoingBackwardsCountsAsNoTime) {
    TimerState s;
    const Instant start = Instant{} + 10h;
    toggle_stopwatch(s, start);
    toggle_timer(s, start);
    // One second before the start: a plain subtraction would give a negative stopwatch and 1531 s
    // remaining.
    advance_clock(s, start - 1s);
    EXPECT_EQ(s.stopwatch_elapsed, Duration::zero());
    EXPECT_EQ(read_clock(s, start - 1s).timer_remaining_secs, 1530u);  // never above where it started
}

TEST(TimerState, DurationIsClampedSoArithmeticCannotOverflow) {
    TimerState s;
    set_timer_duration(s, ~0ull);
    EXPECT_EQ(read_clock(s, Instant{}).timer_total_secs, kMaxTimerSeconds);
    // Starting near the end of the clock's range saturates the deadline.
    toggle_timer(s, Instant::max() - 1s);
    // Adding the duration to a time this close to the maximum would overflow, so the deadline
    // stops at the largest Instant and the timer still counts as running.
    EXPECT_TRUE(s.timer_running);
    EXPECT_EQ(*s.timer_deadline, Instant::max());
}

TEST(TimerFormat, Hms) {
    const struct { std::uint64_t secs; const char* text; } cases[] = {
        {0, "00:00:00"},      {1530, "00:25:30"}, {3599, "00:59:59"},
        {9000, "02:30:00"},   {359999, "99:59:59"}, {360000, "100:00:00"},
    };
    // Hours are not cut to two digits: 360000 s gives "100:00:00".
    for (const auto& c : cases) EXPECT_EQ(format_hms(c.secs), c.text) << c.secs;
}

TEST(TimerFormat, Stopwatch) {
    const struct { std::uint64_t ms; const char* text; } cases[] = {
        {0, "00:00.00"},        {9, "00:00.00"},         {61234, "01:01.23"},
        {65420, "01:05.42"},    {3600000, "60:00.00"},   {3723456, "62:03.45"},
    };
    // Minutes do not roll over into hours and hundredths are cut, not rounded: 3723456 ms is 62
    // min 3.456 s, shown as "62:03.45".
    for (const auto& c : cases) EXPECT_EQ(format_stopwatch(c.ms), c.text) << c.ms;
}

// Fields that are empty, negative or not whole decimal numbers count as 0, and surrounding white
// space is ignored. Minutes may exceed 59: 1 h and 90 min make 9000 s. The sum is capped at
// 359999, which is 99:59:59.
TEST(TimerEditor, ParsesClampsAndSaturates) {
    const struct { const char* h; const char* m; const char* s; std::uint64_t secs; } cases[] = {
        {"0", "25", "30", 1530},
        {"1", "90", "", 9000},
        {" 2 ", "\t3", "4\n", 7384},
        {"+1", "0", "0", 3600},
        {"0", "-5", "10", 10},
        {"x", "1.5", "0x10", 0},
        {"99", "59", "59", 359999},
        {"100", "0", "0", 359999},
        {"0", "0", "99999999999999999999999", 359999},  // beyond 64 bits
        {"5124095576030431", "0", "0", 359999},         // hours x 3600 overflows
    };
    for (const auto& c : cases)
        EXPECT_EQ(timer_seconds_from_editor(c.h, c.m, c.s), c.secs) << c.h << "|" << c.m << "|" << c.s;
}

}  // namespace
}  // namespace lumox::services
