/*
 * Feeds each services snapshot into the meter histories and draws them on the island as SVG path
 * strings. meters_step pushes the new samples first, so the paths built from the rings include the
 * current values.
 */
#include "core/meters.h"

#include <charconv>

#include "ui/vedudo_window.h"

namespace lumox::core {

// Fixed format without a precision gives the shortest digits that read back as the same float,
// with no exponent and no locale comma.
QString path_number(float value) {
    char buf[64];
    if (value == 0) value = 0;  // no "-0"
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

std::pair<QString, QString> build_history_path(const HistoryRing& ring) {
    constexpr std::size_t n = HistoryRing::kSize;
    QString line;
    line.reserve(static_cast<int>(n * 16));
    for (std::size_t i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n - 1) * 100.0f;
        // SVG y grows downwards, so 0 % lies at 95, 50 % at 55 and 100 % at 15. x runs from 0 for
        // the first sample to 100 for the last.
        const float y = ring.at(i) / 100.0f * -80.0f + 95.0f;
        line += i == 0 ? QStringLiteral("M ") : QStringLiteral(" L ");
        line += path_number(x);
        line += QLatin1Char(' ');
        line += path_number(y);
    }
    // The fill continues the line to the bottom right and bottom left corners and closes there.
    return {line, line + QStringLiteral(" L 100 100 L 0 100 Z")};
}

void meters_step(ui::VedudoWindow& island, MeterState& state, const services::ServicesSnapshot& snapshot) {
    state.cpu.push(snapshot.cpu_percent);
    state.memory.push(snapshot.ram_percent);
    if (snapshot.gpu_percent) state.gpu.push(*snapshot.gpu_percent);
    else state.gpu.clear();

    const auto [cpu_line, cpu_fill] = build_history_path(state.cpu);
    const auto [mem_line, mem_fill] = build_history_path(state.memory);

    island.set_cpu_percent(snapshot.cpu_percent);
    island.set_memory_percent(snapshot.ram_percent);
    island.set_gpu_percent(snapshot.gpu_percent.value_or(kGpuNotMeasured));
    island.set_cpu_history_line_path(cpu_line);
    island.set_cpu_history_fill_path(cpu_fill);
    island.set_memory_history_line_path(mem_line);
    island.set_memory_history_fill_path(mem_fill);
    if (snapshot.gpu_percent) {
        const auto [gpu_line, gpu_fill] = build_history_path(state.gpu);
        island.set_gpu_history_line_path(gpu_line);
        island.set_gpu_history_fill_path(gpu_fill);
    } else {
        island.set_gpu_history_line_path(QString());
        island.set_gpu_history_fill_path(QString());
    }
    island.set_keep_awake_active(snapshot.caffeine_active);
}

}  // namespace lumox::core
