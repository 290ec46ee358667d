#pragma once
// CPU, memory and GPU load, sampled for the Stats tab.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/system_stats.h"
#include "services/services_state.h"

namespace lumox::services {

// The long-lived sampler: it keeps the CPU times of its previous refresh, so
// each refresh reports the load over the interval since then.
class StatsSampler {
public:
    struct Reading {
        float cpu_percent = 0;
        float ram_percent = 0;
        std::optional<float> gpu_percent;
    };

    // Takes the first CPU reading now: the first refresh covers the time
    // since the sampler was made.
    explicit StatsSampler(std::shared_ptr<platform::SystemStats> source);
    Reading refresh();

private:
    std::shared_ptr<platform::SystemStats> source_;
    std::optional<platform::CpuTimes> last_;
    float last_cpu_ = 0;
};

// The sampler behind its own mutex, shared by everything that polls.
struct SharedStatsSampler {
    explicit SharedStatsSampler(std::shared_ptr<platform::SystemStats> source) : sampler(std::move(source)) {}
    std::mutex mutex;
    StatsSampler sampler;
};

using StatsHandle = std::shared_ptr<SharedStatsSampler>;

// Refreshes the sampler (under its lock), then stores the figures in the
// services state (under that lock; the two are never held together).
ServicesSnapshot poll_system_stats(SharedStatsSampler& stats, SharedServicesState& services);

// Wall-clock seconds since 1970-01-01 00:00 UTC; 0 before it.
std::uint64_t unix_now();

}  // namespace lumox::services
