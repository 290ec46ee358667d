// What hostile replies cost in memory: a reply of megabytes of "[" through
// each JSON reader (refused before a tree is built), an account that lists
// 12,500 calendars (the list keeps 500), and the Live Calendar page given
// those rows (only the rows in view are built). Counters: peak_MB is the
// growth of the peak resident size while one run lasts, held_MB what stays
// resident after it (freed memory given back first), rows the rows kept or
// built.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/window_fill.h"
#include "platform/platform.h"
#include "services/google_calendar_api.h"
#include "services/google_token.h"
#include "services/lyrics_reply.h"
#include "services/update_check.h"
#include "ui/qml_loader.h"
#include "ui/settings_window.h"

using namespace lumox;
namespace fs = std::filesystem;

namespace {

// Resident and peak resident size in MB, from /proc/self/status.
double status_mb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

// The peak and held growth of one call.
struct Memory {
    double peak = 0, held = 0;
};
Memory measure(const std::function<void()>& run) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    const double before = status_mb("VmRSS:");
    run();
    const double peak = status_mb("VmHWM:");
    malloc_trim(0);
    return {peak - before, status_mb("VmRSS:") - before};
}

void report(benchmark::State& bench, const Memory& m) {
    bench.counters["peak_MB"] = m.peak;
    bench.counters["held_MB"] = m.held;
}

const std::string& deep_reply() {
    static const std::string text(static_cast<std::size_t>(3.9 * 1024 * 1024), '[');
    return text;
}

void BM_DeepJsonReply(benchmark::State& bench, const std::function<std::size_t(const std::string&)>& read) {
    Memory m;
    for (auto _ : bench) m = measure([&] { benchmark::DoNotOptimize(read(deep_reply())); });
    report(bench, m);
}
BENCHMARK_CAPTURE(BM_DeepJsonReply, token_reply,
                  [](const std::string& t) { return services::token_response_from_json(t).error.size(); });
BENCHMARK_CAPTURE(BM_DeepJsonReply, calendar_list,
                  [](const std::string& t) { return services::calendar_list_page_from_json(t).error.size(); });
BENCHMARK_CAPTURE(BM_DeepJsonReply, events,
                  [](const std::string& t) { return services::events_page_from_json(t).error.size(); });
BENCHMARK_CAPTURE(BM_DeepJsonReply, update_manifest,
                  [](const std::string& t) { return services::read_version_manifest(t).error.size(); });
BENCHMARK_CAPTURE(BM_DeepJsonReply, lyrics, [](const std::string& t) {
    return static_cast<std::size_t>(services::read_lyrics_reply(t, "Song", "bench").readable);
});

// A configuration root of its own with a connected account.
struct Account {
    fs::path root;
    Account() {
        std::string pattern = (fs::temp_directory_path() / "lumox-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        platform::install(platform::linux_platform());
        (void)services::save_google_calendar_token({"ya29", "1//r", 4'000'000'000, "a@x", {}});
    }
    ~Account() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// A page of the calendar list with 250 entries from `first` on.
std::string list_page(std::size_t first, bool more) {
    std::string items;
    for (std::size_t i = first; i < first + 250; ++i)
        items += (items.empty() ? "" : ",") + std::string(R"({"id":"calendar-)") + std::to_string(i) +
                 R"(@group.calendar.example","summary":"Calendar number )" + std::to_string(i) +
                 R"(","backgroundColor":"#9fe1e7","accessRole":"reader"})";
    return R"({"kind":"calendar#calendarList","items":[)" + items + "]" +
           (more ? R"(,"nextPageToken":"p)" + std::to_string(first / 250 + 1) + "\"" : "") + "}";
}

services::GoogleClient listing_client(std::size_t calendars) {
    services::GoogleClient client;
    client.config.calendar_base = "http://calendar.test";
    client.now = [] { return 1'750'000'000; };
    auto asked = std::make_shared<std::size_t>(0);
    client.send = [asked, calendars](const services::HttpRequest&) {
        const std::size_t first = (*asked)++ * 250;
        return services::HttpReply{true, 200, list_page(first, first + 250 < calendars), {}};
    };
    return client;
}

void BM_CalendarListOf12500(benchmark::State& bench) {
    Account account;
    std::size_t kept = 0;
    Memory m;
    for (auto _ : bench) {
        m = measure([&] {
            services::GoogleApiCalendarSource source(listing_client(12500));
            const auto list = source.fetch_calendar_list();
            kept = list ? list->size() : 0;
        });
    }
    report(bench, m);
    bench.counters["rows"] = static_cast<double>(kept);
}
BENCHMARK(BM_CalendarListOf12500)->Unit(benchmark::kMillisecond)->Iterations(3);

QApplication& app() {
    static int argc = 1;
    static char name[] = "outside_input_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QApplication a(argc, argv);
    return a;
}

void wait_for_frame(QQuickWindow* window) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    window->requestUpdate();
    loop.exec();
}

// The calendar rows in the item tree (a view's rows have no QObject parent).
int rows_built(QQuickItem* item) {
    int n = item->objectName() == QLatin1String("calendar_row_name") ? 1 : 0;
    for (QQuickItem* child : item->childItems()) n += rows_built(child);
    return n;
}

// The Live Calendar page opened with `count` calendar rows: the time to its
// first frame and the memory of the rows built. 20 rows is the small list
// that the other counts are held against.
void BM_LiveCalendarPageRows(benchmark::State& bench) {
    app();
    const auto count = static_cast<std::size_t>(bench.range(0));
    std::vector<services::CalendarInfo> calendars;
    for (std::size_t i = 0; i < count; ++i)
        calendars.push_back({"calendar-" + std::to_string(i), "Calendar number " + std::to_string(i), i == 0});
    const QVariantList rows = core::color_calendar_rows(calendars, {});
    QQmlEngine engine;
    ui::SettingsWindow state;
    auto* window = qobject_cast<QQuickWindow*>(
        ui::create_root(engine, QStringLiteral("qrc:/ui/settings/SettingsWindow.qml"), &state));
    state.set_opened(true);
    state.set_calendar_connected(true);
    window->show();
    wait_for_frame(window);
    int built = 0;
    Memory m;
    for (auto _ : bench) {
        m = measure([&] {
            state.set_calendar_list(rows);
            state.set_current_page(QStringLiteral("calendar"));
            wait_for_frame(window);
            built = rows_built(window->contentItem());
        });
        bench.PauseTiming();
        state.set_current_page(QStringLiteral("appearance"));
        state.set_calendar_list({});
        wait_for_frame(window);
        bench.ResumeTiming();
    }
    report(bench, m);
    bench.counters["rows"] = built;
    delete window;
}
BENCHMARK(BM_LiveCalendarPageRows)->Arg(20)->Arg(502)->Arg(12500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
