/*
 * Keeps a countdown and a stopwatch as plain state that moves only when a caller hands in an
 * instant; no thread or tick drives them. advance_clock folds the time passed into the record, and
 * reading or toggling runs it first, while the resets and set_timer_duration overwrite the values
 * and need no clock. The overloads on the shared record run the same steps inside with_state,
 * under its lock. The remaining functions turn editor text into seconds and readings into text,
 * with arithmetic that saturates instead of wrapping.
 */
#include "services/timer_state.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "util/text.h"

namespace lumox::services {
namespace {

using std::chrono::duration_cast;

// A later minus an earlier instant; zero when "later" is in fact earlier.
Duration since(Instant later, Instant earlier) {
    return later > earlier ? Duration(later - earlier) : Duration::zero();
}

Duration saturating_add(Duration a, Duration b) {
    // The test rearranges the sum so that it cannot overflow itself, since signed overflow is
    // undefined. Only a positive b is guarded.
    if (b > Duration::zero() && a > Duration::max() - b) return Duration::max();
    return a + b;
}

Instant saturating_add(Instant t, Duration d) {
    if (d > Duration::zero() && t.time_since_epoch() > Instant::duration::max() - d)
        return Instant::max();
    return t + d;
}

// Truncation means a countdown with 900 ms left already reads 0 seconds while it is still running.
std::uint64_t whole_seconds(Duration d) {
    return d > Duration::zero()
               ? static_cast<std::uint64_t>(duration_cast<std::chrono::seconds>(d).count())
               : 0;
}

std::uint64_t whole_millis(Duration d) {
    return d > Duration::zero()
               ? static_cast<std::uint64_t>(duration_cast<std::chrono::milliseconds>(d).count())
               : 0;
}

Duration seconds_duration(std::uint64_t seconds) {
    // The cap comes before the cast to a signed type, so even the largest unsigned input becomes
    // 359999 seconds and not a negative duration.
    return std::chrono::seconds(static_cast<std::int64_t>(std::min(seconds, kMaxTimerSeconds)));
}

// Unsigned decimal with an optional "+"; saturates at the maximum; anything
// that is not such a number counts 0.
std::uint64_t editor_number(std::string_view text) {
    text = trim_ascii(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0;
    std::uint64_t value = 0;
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // value * 10 + digit fits exactly when value <= (max - digit) / 10, so the test comes
        // before the multiplication. Once at the maximum, further digits keep it there, but a
        // later non-digit still makes the result 0.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

std::uint64_t sat_mul(std::uint64_t a, std::uint64_t b) {
    // The zero test must come first, because a is the divisor.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a)
        return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

}  // namespace

void advance_clock(TimerState& s, Instant now) {
    if (s.timer_running && s.timer_deadline) {
        // A deadline equal to now counts as reached. The flag and the deadline change together,
        // since one is set exactly while the other is.
        if (*s.timer_deadline <= now) {
            s.timer_remaining = Duration::zero();
            s.timer_running = false;
            s.timer_deadline.reset();
        } else {
            // A running countdown only ever goes down, even if a caller hands
            // in an instant older than the one it started from.
            s.timer_remaining = std::min(s.timer_remaining, since(*s.timer_deadline, now));
        }
    }
    if (s.stopwatch_running && s.stopwatch_start) {
        s.stopwatch_elapsed = saturating_add(s.stopwatch_elapsed, since(now, *s.stopwatch_start));
        // Moving the start marks this span as counted; without it the next call would add it
        // again. From a start at 10 s, calls at 12 s and 15 s add 2 s and 3 s.
        s.stopwatch_start = now;
    }
}

ClockReading read_clock(TimerState& s, Instant now) {
    advance_clock(s, now);
    return ClockReading{whole_millis(s.stopwatch_elapsed), whole_seconds(s.timer_total),
                        whole_seconds(s.timer_remaining), s.timer_running, s.stopwatch_running};
}

void toggle_timer(TimerState& s, Instant now) {
    // Pausing relies on this to store what is left before the deadline is dropped. If the deadline
    // has already passed, this stops the countdown, and the toggle then starts it again from its
    // full length.
    advance_clock(s, now);
    if (s.timer_running) {
        s.timer_running = false;
        s.timer_deadline.reset();
        return;
    }
    // A finished countdown restarts from its full length.
    if (s.timer_remaining <= Duration::zero()) s.timer_remaining = s.timer_total;
    // With a total of zero the deadline is now itself, so the next advance stops the countdown
    // again.
    s.timer_deadline = saturating_add(now, s.timer_remaining);
    s.timer_running = true;
}

void toggle_stopwatch(TimerState& s, Instant now) {
    // Counts the time up to now while the start instant is still set; clearing it first would lose
    // the last span.
    advance_clock(s, now);
    if (s.stopwatch_running) {
        s.stopwatch_running = false;
        s.stopwatch_start.reset();
    } else {
        s.stopwatch_start = now;
        s.stopwatch_running = true;
    }
}

void reset_timer(TimerState& s) {
    s.timer_remaining = s.timer_total;
    s.timer_running = false;
    s.timer_deadline.reset();
}

void set_timer_duration(TimerState& s, std::uint64_t seconds) {
    s.timer_total = s.timer_remaining = seconds_duration(seconds);
    s.timer_running = false;
    s.timer_deadline.reset();
}

void reset_stopwatch(TimerState& s) {
    s.stopwatch_elapsed = Duration::zero();
    s.stopwatch_running = false;
    s.stopwatch_start.reset();
}

ClockReading read_clock_state(SharedTimerState& shared) {
    // A read also writes, because read_clock advances the record, so it needs the lock as much as
    // the commands do.
    return shared.with_state([](TimerState& s, Instant now) { return read_clock(s, now); });
}

void reset_timer(SharedTimerState& shared) {
    shared.with_state([](TimerState& s, Instant) { reset_timer(s); });
}

void toggle_timer(SharedTimerState& shared) {
    shared.with_state([](TimerState& s, Instant now) { toggle_timer(s, now); });
}

void set_timer_duration(SharedTimerState& shared, std::uint64_t seconds) {
    shared.with_state([seconds](TimerState& s, Instant) { set_timer_duration(s, seconds); });
}

void reset_stopwatch(SharedTimerState& shared) {
    shared.with_state([](TimerState& s, Instant) { reset_stopwatch(s); });
}

void toggle_stopwatch(SharedTimerState& shared) {
    shared.with_state([](TimerState& s, Instant now) { toggle_stopwatch(s, now); });
}

std::string format_hms(std::uint64_t seconds) {
    char buf[48];
    // The hours take at most 16 digits for a 64-bit input, so the text fits the buffer. 3725 gives
    // 01:02:05.
    std::snprintf(buf, sizeof buf, "%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, seconds / 3600,
                  (seconds % 3600) / 60, seconds % 60);
    return buf;
}

std::string format_stopwatch(std::uint64_t ms) {
    char buf[48];
    // The last digit of the milliseconds is dropped, not rounded: 83456 gives 01:23.45.
    std::snprintf(buf, sizeof buf, "%02" PRIu64 ":%02" PRIu64 ".%02" PRIu64, ms / 60000,
                  (ms / 1000) % 60, (ms % 1000) / 10);
    return buf;
}

std::uint64_t timer_seconds_from_editor(std::string_view hours, std::string_view minutes,
                                        std::string_view seconds) {
    // Minutes and seconds may exceed 59: 0, 90 and 30 give 5430. Saturating at each step lets a
    // huge entry end at the cap instead of wrapping to a small number.
    const std::uint64_t total = sat_add(sat_add(sat_mul(editor_number(hours), 3600),
                                                sat_mul(editor_number(minutes), 60)),
                                        editor_number(seconds));
    return std::min(total, kMaxTimerSeconds);
}

}  // namespace lumox::services
