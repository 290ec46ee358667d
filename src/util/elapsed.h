#pragma once
// The elapsed-time text that ends the "completed in " log lines: the largest
// unit that fits (s, ms, µs, ns), then the rest down to the nanosecond without
// trailing zeros: 2.5ms, 850µs, 2.000125s, 0ns.
#include <chrono>
#include <string>

namespace lumox {

std::string elapsed_text(std::chrono::nanoseconds elapsed);

// Measures from construction; text() formats the time since then.
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    std::chrono::nanoseconds elapsed() const { return std::chrono::steady_clock::now() - start_; }
    std::string text() const { return elapsed_text(elapsed()); }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace lumox
