/*
 * Times three stages of the media path: polling a session, applying a media reading to the island,
 * and picking an accent colour from a cover. Input is prepared before each loop, and the two
 * recurring stages keep their state object between iterations, so they measure repeated work
 * rather than a first run. Polling reaches its session and folders through the installed platform,
 * so the fakes must be in place before the first poll.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/now_playing.h"
#include "platform/fake/fake_app_icons.h"
#include "platform/fake/fake_folders.h"
#include "platform/fake/fake_media_sessions.h"
#include "platform/platform.h"
#include "services/media.h"
#include "ui/vedudo_window.h"

using namespace lumox;

// The accent pick runs when the cover changes: a typical 600 x 600 cover.
static void BM_PickAccentColor(benchmark::State& state) {
    QImage cover(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)), QImage::Format_RGB32);
    // Each channel wraps at 256, which gives a cover of many different colours: the pixel at x
    // 300, y 10 gets red 44, green 10 and blue 3000 % 256 = 184.
    for (int y = 0; y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x) cover.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    for (auto _ : state) benchmark::DoNotOptimize(core::pick_accent_color(cover));
}
BENCHMARK(BM_PickAccentColor)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

// The now-playing step of every 1 s main tick while the same track plays.
static void BM_NowPlayingTickSameTrack(benchmark::State& state) {
    int argc = 1;
    char arg0[] = "bench";
    char* argv[] = {arg0, nullptr};
    // The library may call this function several times while Qt allows one application object per
    // process, so the static pointer creates it on the first call and keeps it.
    static QGuiApplication* app = [&] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    ui::VedudoWindow island;
    core::NowPlayingState np;
    services::MediaInfo m;
    m.title = "Song";
    m.artist = "Band";
    m.album = "Album";
    m.duration = 240;
    m.playing = true;
    auto now = core::Clock::now();
    for (auto _ : state) {
        // The clock and the track position advance by the same second, as in steady playback,
        // while title, artist and album stay equal, so no iteration looks like a track change.
        now += std::chrono::seconds(1);
        m.position += 1;
        benchmark::DoNotOptimize(core::update_now_playing(island, np, m, "#0066FF", true, now));
    }
}
BENCHMARK(BM_NowPlayingTickSameTrack);

// One media poll against a scripted session (the service's own work, without
// the bus): the art copy is skipped while the cover file is unchanged.
static void BM_PollMedia(benchmark::State& state) {
    auto sessions = std::make_shared<platform::FakeMediaSessions>();
    auto folders = std::make_shared<platform::FakeFolders>();
    folders->cache = std::filesystem::temp_directory_path() / "lumox-media-bench";
    std::filesystem::create_directories(folders->cache);
    platform::Platform p;
    p.folders = folders;
    p.media_sessions = sessions;
    p.app_icons = std::make_shared<platform::FakeAppIcons>();
    // The local shared pointers still refer to the installed fakes, so the session can be scripted
    // after this call.
    platform::install(p);
    const auto cover = folders->cache / "source-cover.jpg";
    { std::ofstream(cover) << std::string(200 * 1024, 'x'); }
    platform::MediaSessionState s;
    s.session.id = ":1.5";
    s.title = "Song";
    s.artist = "Band";
    s.app_id = "player";
    s.art_url = "file://" + cover.string();
    sessions->set_current(s);
    // The cache outlives the iterations: the first poll starts with it empty, and later ones find
    // what earlier polls left for the same cover.
    services::MediaCache cache;
    auto shared = services::make_services_state();
    for (auto _ : state) benchmark::DoNotOptimize(services::poll_media(cache, *shared));
    std::filesystem::remove_all(folders->cache);
}
BENCHMARK(BM_PollMedia);
