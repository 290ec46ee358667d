#pragma once
// Numbers for fields and log lines.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lumox {

// Decimal values made whole for 32-bit fields: truncated toward zero,
// saturating at the ends of the range, not-a-number giving 0.
inline std::int32_t saturating_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

// Logical pixels to whole physical pixels (and back): nearest, halves away
// from zero, saturated to the 32-bit range, NaN 0.
inline int round_px(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(r);
}

// A number for a log line: whole values without a fraction ("40"), others
// in their shortest form ("0.01").
inline std::string number_text(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A window id or handle as the log lines write it: lower-case hex with "0x".
inline std::string hex_text(std::uintptr_t v) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 16]);
        v /= 16;
    } while (v);
    return "0x" + out;
}

}  // namespace lumox
