#pragma once
// Battery and charger state of the machine.
#include <cstdint>
#include <optional>

namespace lumox::platform {

inline constexpr std::uint8_t kBatteryUnknown = 255;

struct PowerStatus {
    // Charge in percent, 0..100; kBatteryUnknown when the system does not
    // know it (no battery).
    std::uint8_t battery_percent = kBatteryUnknown;
    bool charger_online = false;  // the machine runs on external power
    bool has_battery = false;     // a system battery reports its state

    bool operator==(const PowerStatus&) const = default;
};

class Power {
public:
    virtual ~Power() = default;
    // Empty when the power state cannot be read at all.
    virtual std::optional<PowerStatus> read() = 0;
};

}  // namespace lumox::platform
