#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/sysfs_read.h"
#include "platform/system_stats.h"

namespace lumox::platform {

// CPU times from <proc>/stat, memory from <proc>/meminfo, GPU utilisation
// from <sys>/class/drm/card*/device/gpu_busy_percent (exposed by the amdgpu
// and some other DRM drivers). Roots are / paths unless a test gives others.
class LinuxSystemStats : public SystemStats {
public:
    explicit LinuxSystemStats(std::filesystem::path proc_root = "/proc",
                              std::filesystem::path sys_root = "/sys");
    std::optional<CpuTimes> cpu_times() override;
    std::optional<MemoryFigures> memory() override;
    std::optional<float> gpu_busy_percent() override;

private:
    linux_fs::KeptFile stat_, meminfo_;
    std::filesystem::path sys_root_;
    std::once_flag gpu_scan_;
    std::vector<std::string> gpu_files_;
};

}  // namespace lumox::platform
