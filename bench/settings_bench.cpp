// load_settings runs every second on the main tick and at every sound and
// service call; patch_settings_json once per value the settings window
// reports (sliders included). Both on a file that holds every section.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "settings/clock_instances.h"
#include "settings/json_print.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "settings/writer.h"

namespace {

namespace fs = std::filesystem;
using namespace lumox::settings;

// A temporary configuration root with a settings.json of every section,
// five clock widgets and two generic ones.
struct FullSettingsFile {
    fs::path root;
    FullSettingsFile() {
        std::string pattern = (fs::temp_directory_path() / "lumox-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        lumox::platform::install(lumox::platform::linux_platform());
        LumoxSettings s;
        s.media.google_calendar_ids = {"primary", "family@group.calendar.google.com"};
        s.widgets.clock_instances.resize(kMaxClockWidgets);
        s.widgets.instances.resize(2);
        Document doc = record_to_json(s);
        doc["unknown"] = Document::array({1, 2, 3});
        fs::create_directories(root / "LumoxVedudo");
        std::ofstream(root / "LumoxVedudo" / "settings.json") << pretty_json(doc);
        reset_settings_caches();
    }
    ~FullSettingsFile() {
        reset_settings_caches();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_LoadSettingsCached(benchmark::State& state) {
    FullSettingsFile file;
    (void)load_settings();  // the one read of the file
    for (auto _ : state) benchmark::DoNotOptimize(load_settings());
}
BENCHMARK(BM_LoadSettingsCached);

void BM_PatchSettingsJson(benchmark::State& state) {
    FullSettingsFile file;
    (void)load_settings();
    // The log line of each write goes to standard output; keep it out of
    // the figures' output.
    std::fflush(stdout);
    int saved = ::dup(1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    double delay = 100;
    for (auto _ : state) set_setting_number("hover", "open_delay", delay = delay == 100 ? 101 : 100);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
}
BENCHMARK(BM_PatchSettingsJson)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingsText(benchmark::State& state) {
    FullSettingsFile file;
    std::ifstream in(file.root / "LumoxVedudo" / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(settings_from_text(text));
}
BENCHMARK(BM_ReadSettingsText)->Unit(benchmark::kMicrosecond);

}  // namespace
