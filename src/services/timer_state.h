#pragma once
// The countdown timer and the stopwatch of the Clock panel, and the commands
// its buttons and editor trigger. Times run on the monotonic clock, so a
// change of the wall clock or the time zone does not disturb them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace lumox::services {

using MonoClock = std::chrono::steady_clock;
using Instant = MonoClock::time_point;
using Duration = std::chrono::nanoseconds;

// The countdown is stored in whole seconds of at most this (99:59:59), so
// every instant and difference computed from it stays far from overflow.
inline constexpr std::uint64_t kMaxTimerSeconds = 359'999;
inline constexpr std::uint64_t kDefaultTimerSeconds = 1530;  // 25:30

struct TimerState {
    Duration timer_total = std::chrono::seconds(kDefaultTimerSeconds);
    Duration timer_remaining = std::chrono::seconds(kDefaultTimerSeconds);
    Duration stopwatch_elapsed{0};
    // Set exactly while timer_running: when the countdown reaches zero.
    std::optional<Instant> timer_deadline;
    // Set exactly while stopwatch_running: the instant up to which
    // stopwatch_elapsed has been counted.
    std::optional<Instant> stopwatch_start;
    bool timer_running = false;
    bool stopwatch_running = false;

    bool operator==(const TimerState&) const = default;
};

struct ClockReading {
    std::uint64_t stopwatch_ms = 0;          // truncated
    std::uint64_t timer_total_secs = 0;      // truncated
    std::uint64_t timer_remaining_secs = 0;  // truncated
    bool timer_running = false;
    bool stopwatch_running = false;

    bool operator==(const ClockReading&) const = default;
};

// The shared record behind its own mutex. The clock is replaceable so that
// tests can step time by hand.
class SharedTimerState {
public:
    using Clock = std::function<Instant()>;
    explicit SharedTimerState(Clock clock = [] { return MonoClock::now(); })
        : clock_(std::move(clock)) {}

    // Runs fn(state, now) with the record locked; now is read once.
    template <typename Fn>
    auto with_state(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return std::forward<Fn>(fn)(state_, clock_());
    }

private:
    std::mutex mutex_;
    TimerState state_;
    Clock clock_;
};

using TimerHandle = std::shared_ptr<SharedTimerState>;

// On a record the caller has locked: brings the remaining countdown and the
// stopwatch up to now; a countdown whose deadline has passed stops at zero.
void advance_clock(TimerState& state, Instant now);
// The same steps on a plain record (what the shared commands run).
ClockReading read_clock(TimerState& state, Instant now);
void toggle_timer(TimerState& state, Instant now);
void toggle_stopwatch(TimerState& state, Instant now);
void reset_timer(TimerState& state);
void set_timer_duration(TimerState& state, std::uint64_t seconds);
void reset_stopwatch(TimerState& state);

// The commands on the shared record; each holds its lock for its whole body.
ClockReading read_clock_state(SharedTimerState& shared);
void reset_timer(SharedTimerState& shared);
void toggle_timer(SharedTimerState& shared);
// Total and remaining become seconds (at most kMaxTimerSeconds); stopped.
void set_timer_duration(SharedTimerState& shared, std::uint64_t seconds);
void reset_stopwatch(SharedTimerState& shared);
void toggle_stopwatch(SharedTimerState& shared);

// "HH:MM:SS", each part at least two digits; hours are not wrapped.
std::string format_hms(std::uint64_t seconds);
// "MM:SS.hh": total minutes (not wrapped), seconds, hundredths.
std::string format_stopwatch(std::uint64_t milliseconds);

// The countdown editor's three texts as a duration in whole seconds: each
// text trimmed and read as an unsigned decimal number (a leading "+" is
// accepted; anything else counts 0), hours x 3600 + minutes x 60 + seconds,
// saturating, then clamped to kMaxTimerSeconds.
std::uint64_t timer_seconds_from_editor(std::string_view hours, std::string_view minutes,
                                        std::string_view seconds);

}  // namespace lumox::services
