#pragma once
// Numbers for fields and log lines.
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
