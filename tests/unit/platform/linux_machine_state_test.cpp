// The sysfs and procfs backends against fixture trees of real-world layouts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/linux/linux_camera.h"
#include "platform/linux/linux_power.h"
#include "platform/linux/linux_system_stats.h"
#include "support/temp_dir.h"

namespace lumox::platform {
namespace {

std::filesystem::path fixture(const std::string& rel) {
    return std::filesystem::path(LUMOX_SOURCE_DIR) / "tests" / "fixtures" / rel;
}

TEST(LinuxPower, ReadsMachineLayouts) {
    const struct {
        const char* tree;
        PowerStatus expected;
    } cases[] = {
        {"laptop-charging", {57, true, true}},
        {"laptop-unplugged", {18, false, true}},
        // No supply listed at all: a desktop on mains, charge unknown.
        {"desktop-empty", {kBatteryUnknown, true, false}},
        {"desktop-mains", {kBatteryUnknown, true, false}},
        // Energy-weighted over both system batteries; the mouse's battery
        // does not count; a USB-C source counts as the charger.
        {"two-batteries-usb-c", {40, true, true}},
        // No mains entry: the battery's own "Full" says power comes from outside.
        {"ups-without-mains", {80, true, true}},
        {"battery-removed", {kBatteryUnknown, true, false}},
    };
    for (const auto& c : cases) {
        LinuxPower power(fixture("power_supply") / c.tree);
        EXPECT_EQ(power.read(), c.expected) << c.tree;
    }
}

TEST(LinuxPower, NoPowerSupplyClassMeansNoBattery) {
    // Without the class the island must not keep its default level on show.
    LinuxPower power(fixture("power_supply") / "no-such-folder");
    EXPECT_EQ(power.read(), (PowerStatus{kBatteryUnknown, true, false}));
}

TEST(LinuxPower, AnUnreadableRootMeansUnavailable) {
    // A file where the folder should be cannot be listed.
    LinuxPower power(fixture("power_supply") / "laptop-charging" / "BAT0" / "capacity");
    EXPECT_EQ(power.read(), std::nullopt);
}

// The supplies are read again when the kernel tells of a power supply that
// came, went or changed; its other uevents (every device's) end no wait.
TEST(LinuxPower, WaitEndsOnAPowerSupplyUeventOnly) {
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, sockets), 0);
    LinuxPower power(fixture("power_supply") / "desktop-mains", sockets[0]);
    const auto send = [&](std::string_view message) {
        ASSERT_EQ(::send(sockets[1], message.data(), message.size(), 0), static_cast<ssize_t>(message.size()));
    };
    using namespace std::string_view_literals;
    const struct {
        const char* what;
        std::string_view message;
        bool news;
    } cases[] = {
        {"nothing", ""sv, false},
        {"an input device", "add@/devices/virtual/input/input9\0ACTION=add\0SUBSYSTEM=input\0SEQNUM=4\0"sv, false},
        {"a name that only starts alike",
         "change@/devices/x\0ACTION=change\0SUBSYSTEM=power_supply_x\0"sv, false},
        {"the charger plugged in",
         "change@/devices/LNXSYSTM:00/ACPI0003:00/power_supply/AC\0ACTION=change\0"
         "DEVPATH=/devices/LNXSYSTM:00/ACPI0003:00/power_supply/AC\0SUBSYSTEM=power_supply\0"
         "POWER_SUPPLY_NAME=AC\0POWER_SUPPLY_ONLINE=1\0SEQNUM=5\0"sv,
         true},
        {"a battery removed, the last field",
         "remove@/devices/platform/BAT1\0ACTION=remove\0SUBSYSTEM=power_supply"sv, true},
    };
    for (const auto& c : cases) {
        if (!c.message.empty()) send(c.message);
        // A message waiting ends the wait at once: a missed one would hold
        // it for the whole minute and fail.
        EXPECT_EQ(power.wait_for_change(c.news ? std::chrono::minutes(1) : std::chrono::milliseconds(0)), c.news)
            << c.what;
    }
    // A burst (mains and battery at once) is one change.
    send("change@/a\0SUBSYSTEM=power_supply\0"sv);
    send("change@/b\0SUBSYSTEM=power_supply\0"sv);
    EXPECT_TRUE(power.wait_for_change(std::chrono::minutes(1)));
    EXPECT_FALSE(power.wait_for_change(std::chrono::milliseconds(0)));
    ::close(sockets[1]);
}

TEST(LinuxSystemStats, ReadsCpuAndMemory) {
    LinuxSystemStats stats(fixture("proc/busy"), fixture("sys/no-gpu"));
    // user+nice+system+idle+iowait+irq+softirq+steal; idle includes iowait.
    EXPECT_EQ(stats.cpu_times(), (CpuTimes{7700, 9500}));
    EXPECT_EQ(stats.memory(), (MemoryFigures{16000000ull * 1024, 4000000ull * 1024}));
    EXPECT_EQ(stats.gpu_busy_percent(), std::nullopt);
}

TEST(LinuxSystemStats, OldKernelLayout) {
    // Four CPU fields only, and no MemAvailable: free + buffers + cached.
    LinuxSystemStats stats(fixture("proc/old-kernel"), fixture("sys/no-gpu"));
    EXPECT_EQ(stats.cpu_times(), (CpuTimes{80, 100}));
    EXPECT_EQ(stats.memory(), (MemoryFigures{1000 * 1024, 400 * 1024}));
}

TEST(LinuxSystemStats, GpuIsTheBusiestCardThatMeasures) {
    // card0 37 %, card1 64 %; the connector and render nodes are not cards.
    LinuxSystemStats stats(fixture("proc/busy"), fixture("sys/gpu"));
    EXPECT_EQ(stats.gpu_busy_percent(), 64.0f);
}

TEST(LinuxSystemStats, FollowsChangingFilesAndUnreadableOnes) {
    test::TempDir tmp;
    LinuxSystemStats stats(tmp.path(), tmp.path());
    EXPECT_EQ(stats.cpu_times(), std::nullopt);
    EXPECT_EQ(stats.memory(), std::nullopt);
    test::write_file(tmp / "stat", "cpu  1 2 3 4 5 6 7 8 9 10\n");
    EXPECT_EQ(stats.cpu_times(), (CpuTimes{9, 36}));
    test::write_file(tmp / "stat", "garbage\n");
    EXPECT_EQ(stats.cpu_times(), std::nullopt);
    test::write_file(tmp / "meminfo", "MemAvailable: 5 kB\n");  // no total
    EXPECT_EQ(stats.memory(), std::nullopt);
    // A tree whose files are replaced whole (renamed over) is read anew.
    test::write_file(tmp / "stat.new", "cpu  2 2 3 4 5 6 7 8 9 10\n");
    std::filesystem::rename(tmp / "stat.new", tmp / "stat");
    EXPECT_EQ(stats.cpu_times(), (CpuTimes{9, 37}));
    test::write_file(tmp / "meminfo.new", "MemTotal: 10 kB\nMemAvailable: 5 kB\n");
    std::filesystem::rename(tmp / "meminfo.new", tmp / "meminfo");
    EXPECT_EQ(stats.memory(), (MemoryFigures{10 * 1024, 5 * 1024}));
}

TEST(LinuxCamera, InUseWhenAProcessHoldsAVideoDevice) {
    test::TempDir dev;
    test::write_file(dev / "video0", "");
    const auto camera = [&](const char* proc) { return LinuxCamera(fixture(proc), "/dev/video", dev.path()); };
    EXPECT_TRUE(camera("proc/camera").in_use());
    // /dev/vfio and a file whose path merely contains "dev/video" are not cameras.
    EXPECT_FALSE(camera("proc/no-camera").in_use());
    EXPECT_FALSE(camera("proc/no-such-root").in_use());
}

TEST(LinuxCamera, NoVideoDeviceMeansNoCameraWithoutLookingAtProcesses) {
    test::TempDir dev;
    test::write_file(dev / "vfio", "");
    test::write_file(dev / "vide", "");
    EXPECT_FALSE(LinuxCamera(fixture("proc/camera"), "/dev/video", dev.path()).in_use());
    // A device folder that cannot be read does not hide a camera.
    EXPECT_TRUE(LinuxCamera(fixture("proc/camera"), "/dev/video", dev / "missing").in_use());
}

// The camera is read again only when the kernel tells of a video device
// opened or closed, added or removed; nothing else in the device folder
// (another device, the walk's own look at the folder) ends the wait.
TEST(LinuxCamera, WaitEndsOnlyWhenAVideoDeviceIsUsedAddedOrRemoved) {
    test::TempDir dev;
    test::write_file(dev / "video0", "");
    LinuxCamera camera(fixture("proc/no-camera"), "/dev/video", dev.path());
    const auto open_close = [&](const char* name) {
        const int fd = ::open((dev / name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool news;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the walk", [&] { (void)camera.in_use(); }, false},
        {"another device added", [&] { test::write_file(dev / "tty5", ""); }, false},
        {"another device opened", [&] { open_close("tty5"); }, false},
        {"video0 opened", [&] { open_close("video0"); }, true},
        {"video1 added", [&] { test::write_file(dev / "video1", ""); }, true},
        {"video1 opened", [&] { open_close("video1"); }, true},
        {"video1 removed", [&] { std::filesystem::remove(dev / "video1"); }, true},
    };
    (void)camera.wait_for_change(std::chrono::milliseconds(0));  // the watches are set
    for (const Case& c : cases) {
        c.act();
        // A change is waiting already: the wait ends at once (a missed one
        // would hold it for the whole minute and fail).
        const bool news = camera.wait_for_change(c.news ? std::chrono::minutes(1) : std::chrono::milliseconds(0));
        EXPECT_EQ(news, c.news) << c.what;
    }
}

}  // namespace
}  // namespace lumox::platform
