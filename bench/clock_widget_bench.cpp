// Cost of a clock desktop widget's second: the layout of its new time, the
// area that changed, and painting that area; beside it the paint of the
// whole window, what every second would cost if the widget redrew all of it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/clock_widget/clock_widget_layout.h"
#include "ui/widget_windows.h"

using namespace lumox;

namespace {

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "clock_widget_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication a(argc, argv);
    return a;
}

QString time_at(int second) {
    return QStringLiteral("10:%1:%2").arg(second / 60 % 60, 2, 10, QLatin1Char('0')).arg(second % 60, 2, 10,
                                                                                        QLatin1Char('0'));
}

void BM_ClockWidgetSecond(benchmark::State& bench) {
    app();
    ui::StatsWidgetWindow state;
    state.set_size_name(QString::fromLatin1(bench.range(0) ? "XL" : "M"));
    state.set_time_text(time_at(0));
    ui::ClockWidgetLayout layout = ui::clock_widget_layout(state);
    QImage window(layout.size, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    ui::ClockWidgetPainter painter;
    int second = 0;
    long long pixels = 0;
    for (auto _ : bench) {
        state.set_time_text(time_at(++second));
        ui::ClockWidgetLayout next = ui::clock_widget_layout(state, &layout);
        const QRegion damage = ui::clock_widget_damage(layout, next);
        layout = std::move(next);
        QPainter on_window(&window);
        painter.paint(on_window, layout, damage);
        for (const QRect& r : damage) pixels += r.width() * r.height();
    }
    bench.counters["painted_px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClockWidgetSecond)->Arg(0)->Arg(1)->ArgName("xl");

void BM_ClockWidgetWholeWindow(benchmark::State& bench) {
    app();
    ui::StatsWidgetWindow state;
    state.set_size_name(QString::fromLatin1(bench.range(0) ? "XL" : "M"));
    const ui::ClockWidgetLayout layout = ui::clock_widget_layout(state);
    QImage window(layout.size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        // A new painter each time: the card is drawn as well, as at a change of looks.
        ui::ClockWidgetPainter painter;
        QPainter on_window(&window);
        painter.paint(on_window, layout, QRegion(QRect(QPoint(0, 0), layout.size)));
    }
}
BENCHMARK(BM_ClockWidgetWholeWindow)->Arg(0)->Arg(1)->ArgName("xl");

}  // namespace
