// Cost of a clock desktop widget's second: the layout of its new time, the
// area that changed, and painting that area, for one widget or two of one
// size (which show the same time); beside it the paint of the whole window,
// what every second would cost if the widget redrew all of it. In the
// program's font (Inter, whose digits differ in width).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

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
    static const bool font_set = [] {
        QFont face(QStringLiteral("Inter"));
        face.setStyleHint(QFont::SansSerif);
        QGuiApplication::setFont(face);
        return true;
    }();
    (void)font_set;
    return a;
}

QString time_at(int second) {
    return QStringLiteral("10:%1:%2").arg(second / 60 % 60, 2, 10, QLatin1Char('0')).arg(second % 60, 2, 10,
                                                                                        QLatin1Char('0'));
}

struct Widget {
    ui::StatsWidgetWindow state;
    ui::ClockWidgetLayout layout;
    QImage window;
    ui::ClockWidgetPainter painter;
};

void BM_ClockWidgetSecond(benchmark::State& bench) {
    app();
    std::vector<std::unique_ptr<Widget>> widgets;
    for (int i = 0; i < bench.range(1); ++i) {
        auto& w = *widgets.emplace_back(std::make_unique<Widget>());
        w.state.set_size_name(QString::fromLatin1(bench.range(0) ? "XL" : "M"));
        w.state.set_ampm_text(QString());  // 24-hour time, as by default
        w.state.set_time_text(time_at(0));
        w.layout = ui::clock_widget_layout(w.state);
        w.window = QImage(w.layout.size, QImage::Format_ARGB32_Premultiplied);
        w.window.fill(Qt::transparent);
    }
    int second = 0;
    long long pixels = 0;
    for (auto _ : bench) {
        ++second;
        for (auto& w : widgets) {
            w->state.set_time_text(time_at(second));
            ui::ClockWidgetLayout next = ui::clock_widget_layout(w->state, &w->layout);
            const QRegion damage = ui::clock_widget_damage(w->layout, next);
            w->layout = std::move(next);
            QPainter on_window(&w->window);
            w->painter.paint(on_window, w->layout, damage);
            for (const QRect& r : damage) pixels += r.width() * r.height();
        }
    }
    bench.counters["painted_px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClockWidgetSecond)->ArgsProduct({{0, 1}, {1, 2}})->ArgNames({"xl", "widgets"});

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
