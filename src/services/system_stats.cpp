/*
 * Turns cumulative CPU counters, memory totals and a GPU figure from a platform source into
 * percentages and copies them into the shared services state. Refreshing is stateful: CPU load is
 * measured against the stored counters, so whoever refreshes also starts the interval that the
 * next caller will see. Polling keeps the reading in a local copy between the two locks.
 */
#include "services/system_stats.h"

#include <algorithm>
#include <chrono>

namespace lumox::services {
namespace {

float clamp_percent(float v) { return v > 0 ? std::min(v, 100.0f) : 0.0f; }  // NaN gives 0

}  // namespace

StatsSampler::StatsSampler(std::shared_ptr<platform::SystemStats> source) : source_(std::move(source)) {
    if (source_) last_ = source_->cpu_times();
}

StatsSampler::Reading StatsSampler::refresh() {
    Reading r;
    // Without a source the reading keeps its defaults: 0 for CPU and RAM, no GPU value.
    if (!source_) return r;
    if (const auto now = source_->cpu_times()) {
        if (last_ && now->total > last_->total) {
            const double total = static_cast<double>(now->total - last_->total);
            // An idle counter that stood still or fell counts as no idle time, which also keeps
            // the unsigned subtraction from wrapping. Total up 200 and idle up 150 gives (1 -
            // 150/200) * 100 = 25.
            const double idle = now->idle > last_->idle ? static_cast<double>(now->idle - last_->idle) : 0.0;
            last_cpu_ = clamp_percent(static_cast<float>((1.0 - idle / total) * 100.0));
            last_ = now;
        } else if (!last_ || now->total < last_->total) {
            last_ = now;  // first reading, or the counters restarted
        }
        // No clock tick since the previous refresh: the load of the previous
        // interval still stands rather than a made-up 0.
    }
    r.cpu_percent = last_cpu_;
    if (const auto mem = source_->memory(); mem && mem->total_bytes > 0) {
        const float total = static_cast<float>(mem->total_bytes);
        // Capping at the total makes used memory bottom out at 0.
        const float available = static_cast<float>(std::min(mem->available_bytes, mem->total_bytes));
        r.ram_percent = clamp_percent((total - available) / total * 100.0f);
    }
    if (const auto gpu = source_->gpu_busy_percent()) r.gpu_percent = clamp_percent(*gpu);
    return r;
}

ServicesSnapshot poll_system_stats(SharedStatsSampler& stats, SharedServicesState& services) {
    StatsSampler::Reading r;
    {
        std::lock_guard lock(stats.mutex);
        r = stats.sampler.refresh();
    }
    return services.write([&](ServicesState& s) {
        s.cpu_percent = r.cpu_percent;
        s.ram_percent = r.ram_percent;
        s.gpu_percent = r.gpu_percent;
    });
}

std::uint64_t unix_now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return secs > 0 ? static_cast<std::uint64_t>(secs) : 0;
}

}  // namespace lumox::services
