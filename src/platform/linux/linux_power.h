#pragma once
#include <atomic>
#include <filesystem>

#include "platform/power.h"

namespace lumox::platform {

// Battery and charger from the power_supply class of sysfs
// (/sys/class/power_supply unless a test gives another root).
//
// Changes are told by the kernel's uevents (a netlink socket): a supply
// added, removed or changed. They need no daemon and no bus, so they work
// on a plain machine without UPower, and they announce exactly what read()
// looks at. A battery's level may fall without a uevent (firmware that tells
// only of status changes), so while a battery is present a wait lasts at
// most kBatteryRefresh. A root outside sysfs (a tree of plain files) has no
// uevents: it is read every change_poll_ms, as is sysfs where the socket
// cannot be opened.
class LinuxPower : public Power {
public:
    static constexpr std::chrono::seconds kBatteryRefresh{30};

    explicit LinuxPower(std::filesystem::path root = "/sys/class/power_supply");
    // With a datagram socket that delivers messages shaped like the kernel's
    // uevents instead of the netlink one (taken over; closed with the object).
    LinuxPower(std::filesystem::path root, int uevent_socket);
    ~LinuxPower() override;
    LinuxPower(const LinuxPower&) = delete;
    LinuxPower& operator=(const LinuxPower&) = delete;

    std::optional<PowerStatus> read() override;
    bool wait_for_change(std::chrono::milliseconds longest) override;

private:
    bool open_uevents();

    std::filesystem::path root_;
    int uevent_fd_ = -1;
    bool uevents_tried_ = false;
    std::atomic<bool> battery_seen_{false};  // by the last read()
};

// Whether a kernel uevent message (NUL-separated "KEY=value" fields after
// its "action@path" head) is about a power supply.
bool is_power_supply_uevent(const char* message, std::size_t size);

}  // namespace lumox::platform
