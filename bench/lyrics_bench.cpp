#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fakes/httplib_server.h"
#include "services/http_transport.h"
#include "services/lyrics_lines.h"
#include "services/lyrics_lookup.h"

namespace {

// An LRC file of n lines as the lyrics service serves them: a few header
// tags, then one time-stamped line every 2.4 s.
std::string lrc_text(int n) {
    std::string text = "[ar:Benchmark Band]\n[ti:Benchmark Song]\n[al:Benchmark Album]\n[length:20:00]\n";
    for (int i = 0; i < n; ++i) {
        const double t = i * 2.4;
        const int minutes = static_cast<int>(t / 60);
        const double seconds = t - minutes * 60;
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "[%02d:%05.2f]", minutes, seconds);
        text += stamp;
        text += "And the night goes on, line number " + std::to_string(i) + " of the song\n";
    }
    return text;
}

void BM_ParseLrc(benchmark::State& state) {
    const std::string text = lrc_text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lumox::services::synced_lyrics_lines(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLrc)->Arg(500)->Unit(benchmark::kMicrosecond);

// One whole lookup of a track against a lyrics service on the loopback: the
// exact match answers a 500-line record, the search an empty list: two
// loopback transfers at once, the JSON and LRC reading of the record.
void BM_LookupAgainstLocalFake(benchmark::State& state) {
    const std::string record = [] {
        std::string lrc = lrc_text(500), escaped;
        for (char c : lrc) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        return R"({"id":1,"trackName":"Song","artistName":"Band","syncedLyrics":")" + escaped + "\"}";
    }();
    lumox::test::LoopbackHttplibServer server;
    // The client accepts compressed answers; served as JSON, the fake would
    // spend most of the figure compressing (Brotli at its slowest level),
    // which the real service does not. Another type is sent as it is.
    server.routes().Get("/api/get", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(record, "application/octet-stream");
    });
    server.routes().Get("/api/search", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[]", "application/octet-stream");
    });
    server.start();
    // The program's HTTP module, from the build folder.
    lumox::services::use_http_client(lumox::services::load_http_module({LUMOX_BINARY_DIR}));
    // The lookup logs each step on standard output; keep it out of the figures.
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (auto _ : state) {
        auto result = lumox::services::look_up_lyrics(server.url(""), "Song", "Band");
        if (result.lines.size() != 500) state.SkipWithError("the lookup found no lines");
        benchmark::DoNotOptimize(result);
    }
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
}
BENCHMARK(BM_LookupAgainstLocalFake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
