/*
 * Formats a duration with integers alone, so no nanosecond is lost to rounding.
 */
#include "util/elapsed.h"

#include <cstdint>

namespace lumox {

std::string elapsed_text(std::chrono::nanoseconds elapsed) {
    std::int64_t ns = elapsed.count();
    std::string sign;
    std::uint64_t value;
    if (ns < 0) {
        sign = "-";
        // Negating the lowest 64-bit value would overflow; adding 1 first avoids that, and the
        // unsigned + 1 restores it.
        value = static_cast<std::uint64_t>(-(ns + 1)) + 1;
    } else {
        value = static_cast<std::uint64_t>(ns);
    }

    struct Unit { std::uint64_t ns; const char* name; int digits; };
    static constexpr Unit units[] = {
        {1'000'000'000, "s", 9}, {1'000'000, "ms", 6}, {1'000, "\xC2\xB5s", 3}, {1, "ns", 0}};
    // Zero reaches no unit in the table and keeps this one.
    const Unit* unit = &units[3];
    for (const Unit& u : units) {
        if (value >= u.ns) { unit = &u; break; }
    }

    std::string text = sign + std::to_string(value / unit->ns);
    std::uint64_t rest = value % unit->ns;
    if (rest != 0) {
        std::string fraction = std::to_string(rest);
        // Zeros restore the decimal place: 2000125000 ns leaves 125000, padded to 000125000 and
        // trimmed to 2.000125s.
        fraction.insert(0, static_cast<std::size_t>(unit->digits) - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + unit->name;
}

}  // namespace lumox
