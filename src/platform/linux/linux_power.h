#pragma once
#include <filesystem>

#include "platform/power.h"

namespace lumox::platform {

// Battery and charger from the power_supply class of sysfs
// (/sys/class/power_supply unless a test gives another root).
class LinuxPower : public Power {
public:
    explicit LinuxPower(std::filesystem::path root = "/sys/class/power_supply");
    std::optional<PowerStatus> read() override;

private:
    std::filesystem::path root_;
};

}  // namespace lumox::platform
