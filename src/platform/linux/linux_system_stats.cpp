/*
 * Reads processor times, memory figures and GPU load from the text files under the given proc and
 * sys roots. The three readings are independent, and each gives nullopt when its source yields
 * nothing usable. Processor times are returned as raw counters, so a load has to be worked out
 * from the difference between two readings. The GPU files are looked up once, on the first
 * request, and read anew on each call.
 */
#include "platform/linux/linux_system_stats.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/linux/sysfs_read.h"

namespace lumox::platform {
namespace fs = std::filesystem;
using linux_fs::parse_u64;

LinuxSystemStats::LinuxSystemStats(fs::path proc_root, fs::path sys_root)
    : stat_((proc_root / "stat").string()),
      meminfo_((proc_root / "meminfo").string()),
      sys_root_(std::move(sys_root)) {}

std::optional<CpuTimes> LinuxSystemStats::cpu_times() {
    // Only the first line ("cpu  user nice system idle iowait irq softirq
    // steal guest guest_nice") is needed.
    char buf[512];
    const long n = stat_.read(buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    std::string_view text(buf, static_cast<std::size_t>(n));
    // The space matters: it tells the line for all processors from "cpu0", "cpu1" and so on.
    if (text.substr(0, 4) != "cpu ") return std::nullopt;
    text.remove_prefix(4);
    std::uint64_t fields[8] = {};
    int count = 0;
    // Stops after steal, the eighth field, so that the guest fields are not added to the total a
    // second time.
    while (count < 8) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        // The end of the line also ends the fields, as a newline is no digit; the digit test comes
        // before parse_u64's result is used unchecked.
        if (text.empty() || text.front() < '0' || text.front() > '9') break;
        fields[count++] = *parse_u64(text);
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') text.remove_prefix(1);
    }
    // Idle is the fourth field, so fewer than four give no usable reading.
    if (count < 4) return std::nullopt;
    CpuTimes t;
    // guest time is already part of user time; idle includes waiting for I/O.
    for (int i = 0; i < count; ++i) t.total += fields[i];
    // For "cpu  100 0 50 800 50 0 0 0" the total is 1000 and idle is 800 + 50 = 850.
    t.idle = fields[3] + (count > 4 ? fields[4] : 0);
    return t;
}

std::optional<MemoryFigures> LinuxSystemStats::memory() {
    char buf[4096];
    const long n = meminfo_.read(buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    std::string_view text(buf, static_cast<std::size_t>(n));
    std::optional<std::uint64_t> total, available, free, buffers, cached;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The rest is cut off before the line is looked at, so each continue below still moves on;
        // a last line without a newline leaves it empty and ends the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, colon);
        auto value = parse_u64(line.substr(colon + 1));
        if (!value) continue;
        const std::uint64_t bytes = *value * 1024;  // the file counts in kB
        if (key == "MemTotal") total = bytes;
        else if (key == "MemAvailable") available = bytes;
        else if (key == "MemFree") free = bytes;
        else if (key == "Buffers") buffers = bytes;
        else if (key == "Cached") cached = bytes;
    }
    if (!total) return std::nullopt;
    // Kernels before 3.14 have no MemAvailable; estimate it as they did.
    if (!available) available = free.value_or(0) + buffers.value_or(0) + cached.value_or(0);
    // Capped so that subtracting available from total cannot wrap below zero.
    return MemoryFigures{*total, std::min(*available, *total)};
}

std::optional<float> LinuxSystemStats::gpu_busy_percent() {
    // Runs once even with several callers, after which the list is only read. A card that appears
    // later is not picked up.
    std::call_once(gpu_scan_, [this] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(sys_root_ / "class" / "drm", ec)) {
            const std::string name = entry.path().filename().string();
            // card0, card1, ...; not the connectors (card0-DP-1).
            if (name.rfind("card", 0) != 0 || name.size() == 4 ||
                !std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const fs::path file = entry.path() / "device" / "gpu_busy_percent";
            // Cards whose driver offers no such file are left out here, so an empty list ends in
            // nullopt, not in 0 percent.
            if (fs::exists(file, ec)) gpu_files_.push_back(file.string());
        }
        std::sort(gpu_files_.begin(), gpu_files_.end());
    });
    std::optional<float> busiest;
    for (const std::string& file : gpu_files_) {
        char buf[32];
        const long n = linux_fs::read_small(file.c_str(), buf, sizeof buf);
        if (n <= 0) continue;
        const auto value = parse_u64(std::string_view(buf, static_cast<std::size_t>(n)));
        if (!value) continue;
        const float percent = static_cast<float>(std::min<std::uint64_t>(*value, 100));
        // The highest load wins: cards at 12 and 87 give 87. A card that cannot be read is skipped
        // and does not count as idle.
        if (!busiest || percent > *busiest) busiest = percent;
    }
    return busiest;
}

}  // namespace lumox::platform
