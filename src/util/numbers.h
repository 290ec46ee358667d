#pragma once
// Decimal values made whole for 32-bit fields: truncated toward zero,
// saturating at the ends of the range, not-a-number giving 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumox {

inline std::int32_t saturating_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

}  // namespace lumox
