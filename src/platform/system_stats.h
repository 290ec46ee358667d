#pragma once
// Machine-wide CPU, memory and GPU figures.
#include <cstdint>
#include <optional>

namespace lumox::platform {

// Cumulative CPU time of all processors since boot, in clock ticks. The load
// over an interval is 1 - (idle difference / total difference).
struct CpuTimes {
    std::uint64_t idle = 0;
    std::uint64_t total = 0;

    bool operator==(const CpuTimes&) const = default;
};

struct MemoryFigures {
    std::uint64_t total_bytes = 0;
    std::uint64_t available_bytes = 0;

    bool operator==(const MemoryFigures&) const = default;
};

class SystemStats {
public:
    virtual ~SystemStats() = default;
    virtual std::optional<CpuTimes> cpu_times() = 0;
    virtual std::optional<MemoryFigures> memory() = 0;
    // Utilisation of the busiest GPU that reports one, 0..100; empty when no
    // GPU exposes a measured value.
    virtual std::optional<float> gpu_busy_percent() = 0;
};

}  // namespace lumox::platform
