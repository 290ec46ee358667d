#include "platform/linux/linux_power.h"

#include <cerrno>

#include <dirent.h>
#include <linux/magic.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/linux/sysfs_read.h"

namespace lumox::platform {
using linux_fs::parse_u64;
using linux_fs::read_line;

namespace {

// Whether path, or the nearest folder above it that exists, is on sysfs.
bool on_sysfs(std::filesystem::path path) {
    for (;;) {
        struct statfs fs {};
        if (::statfs(path.c_str(), &fs) == 0) return fs.f_type == SYSFS_MAGIC;
        if (errno != ENOENT || !path.has_relative_path()) return false;
        path = path.parent_path();
    }
}

}  // namespace

bool is_power_supply_uevent(const char* message, std::size_t size) {
    constexpr std::string_view wanted = "SUBSYSTEM=power_supply";
    for (std::size_t at = 0; at < size;) {
        const void* nul = std::memchr(message + at, '\0', size - at);
        const std::size_t end = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - message) : size;
        if (std::string_view(message + at, end - at) == wanted) return true;
        at = end + 1;
    }
    return false;
}

LinuxPower::LinuxPower(std::filesystem::path root) : root_(std::move(root)) {}

LinuxPower::LinuxPower(std::filesystem::path root, int uevent_socket)
    : root_(std::move(root)), uevent_fd_(uevent_socket), uevents_tried_(true) {}

LinuxPower::~LinuxPower() {
    if (uevent_fd_ >= 0) ::close(uevent_fd_);
}

bool LinuxPower::open_uevents() {
    if (uevents_tried_) return uevent_fd_ >= 0;
    uevents_tried_ = true;
    if (!on_sysfs(root_)) return false;
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;  // the kernel's own messages (not udev's)
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    uevent_fd_ = fd;
    return true;
}

bool LinuxPower::wait_for_change(std::chrono::milliseconds longest) {
    if (!open_uevents()) return Power::wait_for_change(longest);
    if (battery_seen_) longest = std::min<std::chrono::milliseconds>(longest, kBatteryRefresh);
    const auto deadline = std::chrono::steady_clock::now() + longest;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{uevent_fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX))) <= 0) return false;
        // Every waiting message is read: one wait per burst (a charger
        // plugged in changes the mains and the battery at once). Messages
        // lost to a full buffer may have told of a supply.
        bool news = false;
        char buf[8192];
        for (;;) {
            const ssize_t n = ::recv(uevent_fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n < 0 && errno == ENOBUFS) {
                news = true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (is_power_supply_uevent(buf, static_cast<std::size_t>(n))) news = true;
        }
        if (news) return true;
        // A socket that hung up tells nothing more: read every
        // change_poll_ms from now on.
        if (p.revents & (POLLHUP | POLLNVAL)) {
            ::close(uevent_fd_);
            uevent_fd_ = -1;
            return true;
        }
    }
}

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
    battery_seen_ = status.has_battery;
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
