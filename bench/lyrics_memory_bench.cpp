// What a lyrics answer costs in memory once it is shown: the service's JSON
// record of n synced lines is read, its lines become the island's list and
// the lyrics view draws them. Each size runs in a process of its own that
// first shows the view with no lines, so the figure is the growth the lines
// alone bring (resident memory, VmRSS). Offscreen platform, software renderer.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "services/lyrics_reply.h"

namespace {

// What the process holds: memory it freed is given back first, so that
// the answer's text and the reading of it (gone by then) do not count.
long resident_kib() {
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value) return value;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// One record as the service answers it: n lines, one every 2.4 s.
std::string lyrics_record(int n) {
    std::string lrc;
    for (int i = 0; i < n; ++i) {
        const double t = i * 2.4;
        const int minutes = static_cast<int>(t / 60);
        char stamp[24];
        std::snprintf(stamp, sizeof stamp, "[%02d:%05.2f]", minutes, t - minutes * 60);
        lrc += stamp;
        lrc += "Line " + std::to_string(i) + " of the song\\n";
    }
    return R"({"id":1,"trackName":"Song","artistName":"Band","syncedLyrics":")" + lrc + "\"}";
}

// The growth in KiB, measured in this (child) process.
long shown_lines_growth_kib(int n) {
    static int argc = 1;
    static char name[] = "lyrics_memory_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/ui/island/panels/LyricsView.qml")));
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) return -1;
    QQuickWindow window;
    window.resize(300, 200);
    view->setParentItem(window.contentItem());
    window.show();
    auto draw = [&] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            (void)window.grabWindow();
        }
    };
    draw();
    const long before = resident_kib();

    const std::string body = lyrics_record(n);
    lumox::services::LyricsReply reply = lumox::services::read_lyrics_reply(body, "Song", "bench");
    if (!reply.candidate) return -1;
    QStringList texts;
    for (const auto& line : reply.candidate->lines) texts.push_back(QString::fromStdString(line.text));
    view->setProperty("lines", texts);
    view->setProperty("current_line", static_cast<int>(texts.size() / 2));
    view->setProperty("has_lines", true);
    reply = {};
    draw();
    const long after = resident_kib();
    view->setParentItem(nullptr);
    return after - before;
}

void BM_ShownLyricsMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long growth = -1;
    for (auto _ : state) {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_ends[0]);
            const long kib = shown_lines_growth_kib(n);
            (void)!::write(pipe_ends[1], &kib, sizeof kib);
            ::_exit(0);
        }
        ::close(pipe_ends[1]);
        if (::read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
        ::close(pipe_ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    if (growth < 0) state.SkipWithError("the view could not be shown");
    state.counters["reply_bytes"] = static_cast<double>(lyrics_record(n).size());
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}
BENCHMARK(BM_ShownLyricsMemory)->Arg(20)->Arg(10'000)->Arg(120'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
