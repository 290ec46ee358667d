#pragma once
// The Stats tab's meters: the last 20 seconds of CPU, memory and GPU load,
// fed once a second from the services snapshot, and the graph paths.
#include <QString>
#include <array>
#include <cstddef>
#include <utility>

#include "services/services_state.h"
#include "ui/fwd.h"

namespace lumox::core {

// Exactly kSize samples, oldest first; starts full of zeros. A push drops
// the oldest sample without allocating.
class HistoryRing {
public:
    static constexpr std::size_t kSize = 20;
    void push(float value) {
        samples_[head_] = value;
        head_ = (head_ + 1) % kSize;
    }
    float at(std::size_t i) const { return samples_[(head_ + i) % kSize]; }  // 0 = oldest
    void clear() { *this = HistoryRing{}; }

private:
    std::array<float, kSize> samples_{};
    std::size_t head_ = 0;
};

inline constexpr float kGpuNotMeasured = -1.0f;

struct MeterState {
    HistoryRing cpu, memory, gpu;
};

// The line path over a 100 x 100 box (x spread evenly from 0 to 100,
// y = 95 - 0.8 x percent) and the same line closed along the bottom.
std::pair<QString, QString> build_history_path(const HistoryRing& ring);

// Numbers as the paths write them: the shortest decimal that reads back as
// the same 32-bit float, without exponent ("0", "100", "5.263158").
QString path_number(float value);

// Pushes one sample per meter and writes the values, paths and the
// keep-awake flag. Without a measured GPU value the GPU meter shows "N/A"
// (gpu_percent kGpuNotMeasured) and no history instead of a made-up value.
void meters_step(ui::VedudoWindow& island, MeterState& state, const services::ServicesSnapshot& snapshot);

}  // namespace lumox::core
