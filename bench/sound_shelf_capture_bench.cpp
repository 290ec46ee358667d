// What the UI thread pays for an event sound (settings check and file
// look-up; playback itself is elsewhere), for a shelf change (including the
// file write) and for a quick screenshot of a full-HD screen (PNG encoding
// and write).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/fake/fake_folders.h"
#include "platform/fake/fake_screen_capture.h"
#include "platform/fake/fake_sound_output.h"
#include "platform/platform.h"
#include "services/capture.h"
#include "services/shelf.h"
#include "services/sound_player.h"
#include "settings/settings.h"

namespace {
namespace fs = std::filesystem;
using namespace lumox;

// Each benchmark that builds one gets its own temporary folder tree and installs fakes over it, so
// paths that code takes from the folders fake stay inside `root`. The fakes are held here as
// shared pointers as well as in the installed platform, which lets a benchmark read or set them
// while it runs.
struct BenchPlatform {
    fs::path root;
    std::shared_ptr<platform::FakeFolders> folders = std::make_shared<platform::FakeFolders>();
    std::shared_ptr<platform::FakeSoundOutput> sound = std::make_shared<platform::FakeSoundOutput>();
    std::shared_ptr<platform::FakeScreenCapture> screen = std::make_shared<platform::FakeScreenCapture>();

    BenchPlatform() {
        // mkdtemp writes the generated name over the X's in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "lumox-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        folders->config = root / "config";
        folders->pictures = root / "Pictures";
        folders->executable = root / "bin" / "lumox";
        // The sounds folder lies beside the executable path set above, `bin/lumox`; no executable
        // is created.
        fs::create_directories(root / "bin/ui/assets/sounds");
        // Each built-in sound gets a four-byte file: enough to be found, with no audio in it.
        for (const auto& s : services::kSoundIds)
            std::ofstream(root / "bin/ui/assets/sounds" / std::string(s.builtin_file)) << "RIFF";
        platform::Platform p;
        p.folders = folders;
        p.sound_output = sound;
        p.screen_capture = screen;
        platform::install(std::move(p));
    }
    ~BenchPlatform() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_EventSoundOnTheCallersThread(benchmark::State& state) {
    BenchPlatform bench;
    // Made once outside the loop, so building the settings is not in the figure.
    const settings::LumoxSettings current;
    for (auto _ : state) {
        services::play_sound_with(current, "capslock_on", false);
        // Emptied once it passes 1000 entries, so the fake's record does not grow with the
        // iteration count.
        if (bench.sound->played().size() > 1000) bench.sound->clear();
    }
}
BENCHMARK(BM_EventSoundOnTheCallersThread);

void BM_ShelfAddToTenAndSave(benchmark::State& state) {
    BenchPlatform bench;
    services::ShelfList shelf;
    for (int i = 0; i < 10; ++i)
        services::add_files_to_shelf(shelf, {"/home/user/Documents/file " + std::to_string(i) + ".pdf"}, 10);
    // Twenty names take turns: 0 to 19 give photo 0 to photo 19, and 20 gives photo 0 again.
    int n = 0;
    for (auto _ : state)
        services::add_files_to_shelf(shelf, {"/home/user/Pictures/photo " + std::to_string(n++ % 20) + ".png"}, 10);
}
BENCHMARK(BM_ShelfAddToTenAndSave);

void BM_ShelfReadTen(benchmark::State& state) {
    std::vector<services::ShelfItem> items;
    for (int i = 0; i < 10; ++i)
        items.push_back({"file:///home/user/f" + std::to_string(i) + ".png", "f.png",
                         "/home/user/f" + std::to_string(i) + ".png", 123456, true, false});
    // The text comes from shelf_json before the timing starts, so the loop measures parsing alone,
    // without a file read.
    const std::string text = services::shelf_json(items);
    for (auto _ : state) benchmark::DoNotOptimize(services::parse_shelf_json(text));
}
BENCHMARK(BM_ShelfReadTen);

void BM_QuickScreenshotFullHd(benchmark::State& state) {
    BenchPlatform bench;
    QImage picture(1920, 1080, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    // The gradient varies the pixels, so the PNG encoder has more to do than with one flat colour.
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor("#1b2a49"));
    gradient.setColorAt(1, QColor("#c9d6df"));
    painter.fillRect(picture.rect(), gradient);
    // The black bar is centred at the top: (1920 - 720) / 2 = 600.
    painter.fillRect(600, 0, 720, 40, Qt::black);
    // Painting ends before the assignment below, because QImage copies share their pixels.
    painter.end();
    bench.screen->picture = picture;
    const fs::path folder = bench.root / "shots";
    for (auto _ : state) {
        auto result = services::take_screenshot_with(true, folder.string());
        // Deleting the picture is kept out of the time, and doing it each round stops files from
        // piling up.
        state.PauseTiming();
        fs::remove(result.file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuickScreenshotFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
