#include "platform/linux/linux_power.h"

#include <cerrno>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/linux/sysfs_read.h"

namespace lumox::platform {
using linux_fs::parse_u64;
using linux_fs::read_line;

LinuxPower::LinuxPower(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<PowerStatus> LinuxPower::read() {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(root_.c_str()), ::closedir);
    if (!dir) {
        // A kernel (or container) without the power-supply class knows no
        // battery: like a desktop on mains, not a reading that failed, so
        // the island hides its battery instead of keeping a made-up level.
        if (errno == ENOENT) return PowerStatus{kBatteryUnknown, true, false};
        return std::nullopt;
    }

    bool any_mains = false, mains_online = false;
    bool battery_on_power = false;  // a battery says it is charged from outside
    int batteries = 0;
    std::uint64_t capacity_sum = 0;
    std::uint64_t energy_now = 0, energy_full = 0;
    bool energies_known = true;

    while (const dirent* e = ::readdir(dir.get())) {
        if (e->d_name[0] == '.') continue;
        const std::string base = (root_ / e->d_name).string() + "/";
        const auto type = read_line(base + "type");
        if (!type) continue;
        // Mice, keyboards and headsets report their own batteries; they do
        // not power the machine.
        if (read_line(base + "scope").value_or("") == "Device") continue;
        if (*type == "Battery") {
            if (read_line(base + "present").value_or("1") == "0") continue;
            const auto capacity = read_line(base + "capacity");
            const auto percent = capacity ? parse_u64(*capacity) : std::nullopt;
            if (!percent) continue;
            ++batteries;
            capacity_sum += std::min<std::uint64_t>(*percent, 100);
            const std::string status = read_line(base + "status").value_or("");
            if (status == "Charging" || status == "Full" || status == "Not charging")
                battery_on_power = true;
            auto now = read_line(base + "energy_now"), full = read_line(base + "energy_full");
            if (!now || !full) now = read_line(base + "charge_now"), full = read_line(base + "charge_full");
            const auto n = now ? parse_u64(*now) : std::nullopt;
            const auto f = full ? parse_u64(*full) : std::nullopt;
            if (n && f && *f > 0) {
                energy_now += *n;
                energy_full += *f;
            } else {
                energies_known = false;
            }
        } else {
            // Mains, USB, USB_C, ...: external power supplies.
            any_mains = true;
            if (read_line(base + "online").value_or("0") == "1") mains_online = true;
        }
    }

    PowerStatus status;
    status.has_battery = batteries > 0;
    if (status.has_battery) {
        double percent = energies_known && energy_full > 0
                             ? 100.0 * static_cast<double>(energy_now) / static_cast<double>(energy_full)
                             : static_cast<double>(capacity_sum) / batteries;
        status.battery_percent = static_cast<std::uint8_t>(std::clamp(std::lround(percent), 0L, 100L));
    }
    // Without a listed mains supply, a machine without battery runs on mains
    // and a battery's own status tells whether power comes from outside.
    status.charger_online = any_mains ? mains_online : (!status.has_battery || battery_on_power);
    return status;
}

}  // namespace lumox::platform
