#pragma once
// Battery and charger state of the machine.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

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
    // Waits until read() may answer otherwise (a supply came, went or
    // changed) or `longest` has passed; answers whether something happened.
    // A backend that is not told of changes waits at most change_poll_ms,
    // so that its caller reads it that often.
    virtual bool wait_for_change(std::chrono::milliseconds longest) {
        std::this_thread::sleep_for(std::min(longest, std::chrono::milliseconds(change_poll_ms)));
        return false;
    }
    static constexpr int change_poll_ms = 1000;
};

}  // namespace lumox::platform
