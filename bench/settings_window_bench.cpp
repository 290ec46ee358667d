// The settings window's costs as the user meets them: an open request to the
// window's first frame, a page switch to the new page's first frame, one
// toggle's handler (its settings.json write at once or handed to the writer
// thread), and the frame times of a 2 s slider drag whose every move runs the
// number handler. Offscreen platform, software renderer.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/setting_handlers.h"
#include "platform/platform.h"
#include "settings/file_writer.h"
#include "settings/store.h"
#include "ui/qml_loader.h"
#include "ui/settings_window.h"

using namespace lumox;
namespace fs = std::filesystem;

namespace {

// Made once and never destroyed, as in the program: a static application
// object would be destroyed at exit after the statics of Qt Quick that its
// destructor's clean-up routines still use (QQuickTheme), and crash there.
QApplication& app() {
    static int argc = 1;
    static char name[] = "settings_window_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// A configuration root of its own, so the writes land in a real file.
struct ConfigRoot {
    fs::path root;
    ConfigRoot() {
        std::string pattern = (fs::temp_directory_path() / "lumox-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        platform::install(platform::linux_platform());
        settings::reset_settings_caches();
        (void)settings::load_settings();
    }
    ~ConfigRoot() {
        settings::write_settings_in_background(false);
        settings::reset_settings_caches();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Standard output (the handlers' log lines) goes to /dev/null meanwhile.
struct QuietStdout {
    int saved;
    QuietStdout() {
        std::fflush(stdout);
        saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
    }
};

// Runs the event loop until the window has shown one more frame.
void wait_for_frame(QQuickWindow* window) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    window->requestUpdate();
    loop.exec();
}

struct SettingsRoot {
    QApplication& application = app();  // before the engine
    QQmlEngine engine;
    ui::SettingsWindow state;
    QQuickWindow* window = nullptr;
    SettingsRoot() {
        window = qobject_cast<QQuickWindow*>(
            ui::create_root(engine, QStringLiteral("qrc:/ui/settings/SettingsWindow.qml"), &state));
    }
    ~SettingsRoot() { delete window; }
};

void BM_OpenToFirstFrame(benchmark::State& bench) {
    SettingsRoot root;
    // The first iteration builds the content, as the first opening does.
    root.state.set_opened(true);
    for (auto _ : bench) {
        QElapsedTimer timer;
        timer.start();
        root.window->show();
        wait_for_frame(root.window);
        bench.SetIterationTime(timer.nsecsElapsed() / 1e9);
        root.window->hide();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PageSwitchToFirstFrame(benchmark::State& bench) {
    SettingsRoot root;
    root.state.set_opened(true);
    root.window->show();
    wait_for_frame(root.window);
    const QString pages[] = {QStringLiteral("tabs"), QStringLiteral("appearance")};
    int i = 0;
    for (auto _ : bench) {
        QElapsedTimer timer;
        timer.start();
        root.state.set_current_page(pages[i++ % 2]);
        wait_for_frame(root.window);
        bench.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_PageSwitchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arg 0: the write at once on the calling thread; 1: handed to the writer.
void BM_OneToggle(benchmark::State& bench) {
    ConfigRoot config;
    settings::write_settings_in_background(bench.range(0) == 1);
    core::SettingHandlerState handlers;
    QuietStdout quiet;
    bool value = false;
    for (auto _ : bench) core::on_bool_setting_changed(handlers, QStringLiteral("auto-hide"), value = !value);
    (void)settings::flush_settings_writes();
}
BENCHMARK(BM_OneToggle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A slider whose every move is reported to the number handler, dragged for
// 2 s at 120 moves a second while the window renders. Reports the longest
// and the 95th-percentile frame interval.
void BM_SliderDragFrames(benchmark::State& bench) {
    ConfigRoot config;
    settings::write_settings_in_background(bench.range(0) == 1);
    app();
    QQmlEngine engine;
    ui::SettingsWindow state;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import "qrc:/ui/settings/controls"
        Window {
            id: win
            required property var state
            width: 600; height: 120; visible: true
            SliderRow {
                objectName: "slider"; width: 600; label: "Idle Width"; min: 100; max: 600
                value: win.state.idle_width
                onChanged: (v) => { win.state.idle_width = v; win.state.invoke_int_setting_changed("idle-width", v) }
            }
        })",
                      QUrl());
    auto* window =
        qobject_cast<QQuickWindow*>(component.createWithInitialProperties({{QStringLiteral("state"),
                                                                            QVariant::fromValue<QObject*>(&state)}}));
    core::SettingHandlerState handlers;
    state.on_int_setting_changed(
        [&handlers](const QString& key, int value) { core::on_int_setting_changed(handlers, key, value); });
    wait_for_frame(window);
    QQuickItem* track = window ? window->findChild<QQuickItem*>(QStringLiteral("slider_track")) : nullptr;
    if (!track) {
        bench.SkipWithError("the slider did not load");
        return;
    }
    QuietStdout quiet;
    std::vector<double> intervals;
    for (auto _ : bench) {
        intervals.clear();
        QElapsedTimer clock;
        clock.start();
        qint64 last_frame = 0;
        auto conn = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last_frame) intervals.push_back((now - last_frame) / 1e6);
            last_frame = now;
        });
        const QPointF start = track->mapToScene(QPointF(0, 2.5));
        QMouseEvent press(QEvent::MouseButtonPress, start, window->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &press);
        int step = 0;
        while (clock.elapsed() < 2000) {
            const double x = (step++ % 200);
            const QPointF at = track->mapToScene(QPointF(x, 2.5));
            QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window, &move);
            window->requestUpdate();
            const qint64 until = clock.elapsed() + 8;
            while (clock.elapsed() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, start, window->mapToGlobal(start), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(window, &release);
        QObject::disconnect(conn);
        (void)settings::flush_settings_writes();
    }
    std::sort(intervals.begin(), intervals.end());
    if (!intervals.empty()) {
        bench.counters["frames"] = static_cast<double>(intervals.size());
        bench.counters["max_frame_ms"] = intervals.back();
        bench.counters["p95_frame_ms"] = intervals[intervals.size() * 95 / 100];
    }
    delete window;
}
BENCHMARK(BM_SliderDragFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The first item named `name` in the item tree (loaded pages are not QObject
// children of their loaders).
QQuickItem* item_named(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = item_named(child, name)) return found;
    return nullptr;
}

// One move of the Appearance page's "Idle Width" slider to the window's next
// frame: the slider, the root property, the live preview's pill, texts and
// corner pieces (shape "curved") and the render. Arg 0: the page alone; 1:
// with the number handler, its settings.json write handed to the writer.
void BM_AppearancePreviewPerSliderStep(benchmark::State& bench) {
    ConfigRoot config;
    settings::write_settings_in_background(true);
    SettingsRoot root;
    core::SettingHandlerState handlers;
    if (bench.range(0) == 1)
        root.state.on_int_setting_changed(
            [&handlers](const QString& key, int value) { core::on_int_setting_changed(handlers, key, value); });
    root.state.set_pill_shape(QStringLiteral("curved"));
    root.state.set_opened(true);
    root.window->resize(1000, 1600);  // the slider in view without scrolling
    root.window->show();
    wait_for_frame(root.window);
    QQuickItem* track = item_named(item_named(root.window->contentItem(), QStringLiteral("idle_width_slider")),
                                   QStringLiteral("slider_track"));
    if (!track) {
        bench.SkipWithError("the Appearance page did not load");
        return;
    }
    QuietStdout quiet;
    const QPointF start = track->mapToScene(QPointF(0, 2.5));
    QMouseEvent press(QEvent::MouseButtonPress, start, root.window->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(root.window, &press);
    int step = 0;
    for (auto _ : bench) {
        QElapsedTimer timer;
        timer.start();
        const QPointF at = track->mapToScene(QPointF(1 + step++ % 199, 2.5));
        QMouseEvent move(QEvent::MouseMove, at, root.window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(root.window, &move);
        wait_for_frame(root.window);
        bench.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, root.window->mapToGlobal(start), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(root.window, &release);
    (void)settings::flush_settings_writes();
}
BENCHMARK(BM_AppearancePreviewPerSliderStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
