// The island's layout and graph helpers run in bindings: the card row on every
// header width change, the path fitting for six paths once a second; and the
// pill's waveform is painted twenty times a second for as long as music plays.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "ui/layout/box_layout.h"
#include "ui/layout/path_fit.h"
#include "ui/pill_wave_bars.h"

namespace {

using lumox::ui::Align;
using lumox::ui::LayoutInfo;

void BM_SolveStatsRow(benchmark::State& state) {
    std::vector<LayoutInfo> cells(3);
    cells[0].min = cells[0].preferred = 90;
    cells[1].min = cells[1].preferred = 118;
    cells[2].min = cells[2].preferred = 86;
    for (auto _ : state) {
        auto spans = lumox::ui::solve_box({688, 0, 0, 12, Align::Stretch}, cells);
        benchmark::DoNotOptimize(spans);
    }
}
BENCHMARK(BM_SolveStatsRow);

QString history(int samples) {
    QString line = "M 0 55";
    for (int i = 1; i < samples; ++i)
        line += QStringLiteral(" L %1 %2").arg(i * 100.0 / (samples - 1)).arg(95 - 0.8 * ((i * 37) % 100));
    return line + " L 100 100 L 0 100 Z";
}

void BM_FitHistoryPath(benchmark::State& state) {
    const QString path = history(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QString fitted = lumox::ui::fit_path(path, 197.3, 126);
        benchmark::DoNotOptimize(fitted);
    }
}
BENCHMARK(BM_FitHistoryPath)->Arg(30)->Arg(60)->Arg(120);

// One step of the collapsed pill's twelve bars, as the bars' window paints it.
void BM_PaintWaveStep(benchmark::State& state) {
    QImage image(46, 18, QImage::Format_ARGB32_Premultiplied);
    lumox::ui::WaveBarsLook look{QColor(10, 10, 10), std::vector<double>(12), 1};
    double t = 0;
    for (auto _ : state) {
        t += lumox::ui::PillWaveBars::kStepMs;
        for (std::size_t i = 0; i < look.heights.size(); ++i)
            look.heights[i] = lumox::ui::wave_bar_height(t, 50.0 * static_cast<double>(i + 1), 1000 + 100.0 * i);
        lumox::ui::paint_wave_bars(image, look);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWaveStep);

}  // namespace
