// One poll of each machine-state source that runs all day: the statistics
// sampler (1 s), the power read of the main tick (1 s),
// and the camera and lock-screen watchers (2 s). The camera scan walks every
// /proc/<pid>/fd, so its cost grows with the processes and open files. The
// lock-screen poll asks logind and the screen saver over D-Bus: without
// those buses it measures only the refused connection, so run it under a
// bus that serves them (tests/fakes/fake_session_services.py will do).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <memory>

#include "platform/linux/linux_camera.h"
#include "platform/linux/linux_lock_screen.h"
#include "platform/linux/linux_power.h"
#include "platform/linux/linux_system_stats.h"
#include "services/system_stats.h"

namespace {

void StatsPoll(benchmark::State& state) {
    lumox::services::SharedStatsSampler stats(std::make_shared<lumox::platform::LinuxSystemStats>());
    lumox::services::SharedServicesState services;
    for (auto _ : state) benchmark::DoNotOptimize(lumox::services::poll_system_stats(stats, services));
}
BENCHMARK(StatsPoll);

void PowerRead(benchmark::State& state) {
    lumox::platform::LinuxPower power;
    for (auto _ : state) benchmark::DoNotOptimize(power.read());
}
BENCHMARK(PowerRead);

void CameraPoll(benchmark::State& state) {
    lumox::platform::LinuxCamera camera;
    for (auto _ : state) benchmark::DoNotOptimize(camera.in_use());
}
BENCHMARK(CameraPoll);

// The same poll on a machine with a camera: every process's open files are
// walked (a stand-in device folder holds "video0").
void CameraPollWithDevice(benchmark::State& state) {
    const std::filesystem::path dev = std::filesystem::temp_directory_path() / "lumox-bench-dev";
    std::filesystem::create_directories(dev);
    std::ofstream(dev / "video0").put('\n');
    lumox::platform::LinuxCamera camera("/proc", "/dev/video", dev);
    for (auto _ : state) benchmark::DoNotOptimize(camera.in_use());
    std::filesystem::remove_all(dev);
}
BENCHMARK(CameraPollWithDevice);

void LockScreenPoll(benchmark::State& state) {
    int argc = 0;
    static QCoreApplication* app = new QCoreApplication(argc, nullptr);
    (void)app;
    lumox::platform::LinuxLockScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.is_locked());
}
BENCHMARK(LockScreenPoll);

}  // namespace
