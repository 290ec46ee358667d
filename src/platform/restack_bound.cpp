/*
 * Keeps a sliding list of restack times per window and refuses once it is full within the span.
 */
#include "platform/restack_bound.h"

#include <utility>

namespace lumox::platform {

RestackBound::RestackBound(int most, std::chrono::milliseconds span, Clock clock)
    : most_(most > 0 ? most : 1), span_(span), clock_(std::move(clock)) {}

RestackBound::Verdict RestackBound::ask(std::uint32_t window) {
    Record& r = records_[window];
    if (r.given_up) return Verdict::left_alone;
    const auto now = clock_();
    // With most 3 and a span of 1 s, after restacks at 0, 300 and 600 ms one at 900 ms gives up,
    // while one at 1000 ms passes.
    if (static_cast<int>(r.times.size()) == most_ && now - r.times.front() < span_) {
        r.given_up = true;
        r.times.clear();
        return Verdict::give_up;
    }
    r.times.push_back(now);
    if (static_cast<int>(r.times.size()) > most_) r.times.pop_front();
    return Verdict::restack;
}

void RestackBound::forget(std::uint32_t window) { records_.erase(window); }

}  // namespace lumox::platform
