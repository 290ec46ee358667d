#pragma once
#include <mutex>

#include "platform/system_stats.h"

namespace lumox::platform {

// Scripted CPU times, memory and GPU figures.
class FakeSystemStats : public SystemStats {
public:
    std::optional<CpuTimes> cpu;
    std::optional<MemoryFigures> mem;
    std::optional<float> gpu;

    std::optional<CpuTimes> cpu_times() override {
        std::lock_guard lock(mutex_);
        return cpu;
    }
    std::optional<MemoryFigures> memory() override {
        std::lock_guard lock(mutex_);
        return mem;
    }
    std::optional<float> gpu_busy_percent() override {
        std::lock_guard lock(mutex_);
        return gpu;
    }
    // For changes made while another thread polls.
    template <typename Fn>
    void update(Fn&& fn) {
        std::lock_guard lock(mutex_);
        fn(*this);
    }

private:
    std::mutex mutex_;
};

}  // namespace lumox::platform
