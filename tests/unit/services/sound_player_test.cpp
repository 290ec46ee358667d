/*
 * Runs the sound player against an output that records instead of sounding, and checks which file
 * is chosen, in what order, and what is printed. Most tests build a SoundFixture, hand a Settings
 * value to play_sound_with and compare the list from fx.sound->played(). The look-up of built-in
 * files is also asked directly, with folders the test picks, and one test goes through a settings
 * file on disk. The background switch and the settings caches outlast a single call, so the tests
 * that touch them put them back before they end.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <functional>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "services/sound_player.h"
#include "settings/settings.h"
#include "settings/store.h"

namespace {
namespace fs = std::filesystem;
using lumox::platform::FakeSoundOutput;
using lumox::services::find_builtin_sound;
using lumox::services::kSoundIds;
using lumox::services::play_sound_with;
using lumox::test::FakePlatform;
using lumox::test::ScopedCurrentDir;
using lumox::test::write_file;

// The record the player reads, with every default.
using Settings = lumox::settings::LumoxSettings;

// The built-in sounds beside a fake executable, as the build tree has them.
struct SoundFixture : FakePlatform {
    // The base class is built before the members, so tmp is ready here. This folder holds no
    // sounds, which makes the look-ups in the current folder miss and leaves the files beside the
    // fake executable as the ones found.
    ScopedCurrentDir cwd{tmp / "cwd"};
    fs::path sounds = tmp / "bin" / "ui" / "assets" / "sounds";
    SoundFixture() {
        // Four bytes are enough, because the tests using this fixture compare only the kind and
        // path handed to the output, not the audio.
        for (const auto& s : kSoundIds) write_file(sounds / std::string(s.builtin_file), "RIFF");
    }
    // Played paths are compared as plain strings, so this must spell the path exactly as the
    // player builds it.
    std::string builtin(std::string_view file) const { return (sounds / std::string(file)).string(); }
};

// One row of the gating table. An empty change means the default settings stay as they are; the
// loop tests for it, since calling an empty std::function throws.
struct GateCase {
    const char* what;
    std::function<void(Settings&)> change;
    std::string id;
    bool preview;
    bool plays;
};

// A sound passes several gates: the master switch, its own flag and, for alert sounds, the alert
// engine and the matching monitor. A preview skips these gates but not the look-up of the id, so
// "stopwatch" plays with the master off while "doorbell" stays silent even as a preview. The timer
// and stopwatch sounds do not depend on the alert engine.
TEST(SoundPlayer, GatingBySoundAndAlertSettings) {
    auto all_off = [](Settings& s) { s.sounds.enabled = false; };
    const std::vector<GateCase> cases = {
        {"defaults: timer", nullptr, "timer_complete", false, true},
        {"defaults: unlock", nullptr, "unlock", false, true},
        {"master off", all_off, "timer_complete", false, false},
        {"master off, alert sound", all_off, "charger_connected", false, false},
        {"master off, preview still plays", all_off, "stopwatch", true, true},
        {"own flag off", [](Settings& s) { s.sounds.stopwatch = false; }, "stopwatch", false, false},
        {"own flag off, other id", [](Settings& s) { s.sounds.stopwatch = false; }, "timer_complete", false, true},
        {"own flag off, preview", [](Settings& s) { s.sounds.unlock = false; }, "unlock", true, true},
        {"alert engine off silences alert sounds", [](Settings& s) { s.lumox_alert.enabled = false; },
         "battery_low", false, false},
        {"alert engine off leaves stopwatch", [](Settings& s) { s.lumox_alert.enabled = false; }, "stopwatch",
         false, true},
        {"alert engine off leaves timer", [](Settings& s) { s.lumox_alert.enabled = false; }, "timer_complete",
         false, true},
        {"keys monitor off: caps on", [](Settings& s) { s.lumox_alert.monitor_keys = false; }, "capslock_on",
         false, false},
        {"keys monitor off: caps off", [](Settings& s) { s.lumox_alert.monitor_keys = false; }, "capslock_off",
         false, false},
        {"keys monitor off: battery unaffected", [](Settings& s) { s.lumox_alert.monitor_keys = false; },
         "battery_low", false, true},
        {"low battery monitor", [](Settings& s) { s.lumox_alert.monitor_low_battery = false; }, "battery_low",
         false, false},
        {"charger in monitor", [](Settings& s) { s.lumox_alert.monitor_charger_in = false; },
         "charger_connected", false, false},
        {"charger in monitor leaves charger out", [](Settings& s) { s.lumox_alert.monitor_charger_in = false; },
         "charger_disconnected", false, true},
        {"charger out monitor", [](Settings& s) { s.lumox_alert.monitor_charger_out = false; },
         "charger_disconnected", false, false},
        {"unlock monitor", [](Settings& s) { s.lumox_alert.monitor_unlock = false; }, "unlock", false, false},
        {"unlock monitor, preview", [](Settings& s) { s.lumox_alert.monitor_unlock = false; }, "unlock", true,
         true},
        {"monitors that gate no sound", [](Settings& s) {
             // These three monitors have no sound of their own, so turning them all off must leave
             // the others playing.
             s.lumox_alert.monitor_camera = s.lumox_alert.monitor_bluetooth = s.lumox_alert.monitor_caffeine = false;
         }, "capslock_on", false, true},
        {"ids compare exactly", nullptr, "Stopwatch", false, false},
        {"unknown id, preview", nullptr, "doorbell", true, false},
        {"empty id", nullptr, "", true, false},
    };
    SoundFixture fx;
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        if (c.change) c.change(settings);
        // The fixture is shared by all rows, so the record is emptied each time; otherwise a sound
        // from an earlier row would count against this one.
        fx.sound->clear();
        testing::internal::CaptureStdout();
        play_sound_with(settings, c.id, c.preview);
        const std::string out = testing::internal::GetCapturedStdout();
        const auto played = fx.sound->played();
        // A gated or unknown sound is refused without a word: nothing played and nothing printed.
        if (!c.plays) {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(out, "");
            continue;
        }
        // This has to be an ASSERT, which leaves the test on failure, because the next lines index
        // the first entry.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].kind, "wav");
        // The result of find_sound_id is dereferenced without a check. That holds because only
        // rows expected to play get here, and those carry known ids.
        EXPECT_EQ(played[0].path, fx.builtin(lumox::services::find_sound_id(c.id)->builtin_file));
    }
}

// Pins the file name behind each id, so that swapping two entries in the id table shows up here
// even though both files exist.
TEST(SoundPlayer, EveryIdPlaysItsOwnBuiltInFile) {
    SoundFixture fx;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"timer_complete", "confirmation_002.wav"}, {"stopwatch", "click_003.wav"},
        {"battery_low", "error_003.wav"},           {"charger_connected", "maximize_004.wav"},
        {"charger_disconnected", "minimize_004.wav"}, {"capslock_on", "open_003.wav"},
        {"capslock_off", "close_003.wav"},          {"unlock", "confirmation_004.wav"},
    };
    // The record is not cleared between calls, so entry i of the played list must belong to entry
    // i of the expected list. This checks the order as well as the files.
    for (const auto& [id, file] : expected) play_sound_with(Settings{}, id, false);
    const auto played = fx.sound->played();
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(played[i].path, fx.builtin(expected[i].second));
}

TEST(SoundPlayer, CustomFileWinsWhenItExists) {
    struct Case {
        const char* what;
        std::string file;  // created below tmp/custom unless empty
        bool create;
        // The check reads only whether this path is empty. Empty stands for the fallback to
        // confirmation_004.wav; otherwise the full path of the row's own file is expected.
        FakeSoundOutput::Played expect;  // path relative to tmp/custom, or a built-in name
        std::string log;
    };
    SoundFixture fx;
    const fs::path custom = fx.tmp / "custom";
    const std::vector<Case> cases = {
        {"wave file", "ding.wav", true, {"wav", "ding.wav"}, "[SOUND] Playing custom unlock sound: "},
        {"MP3 in any letter case", "Song.Mp3", true, {"mp3", "Song.Mp3"}, "[SOUND] Playing custom unlock sound: "},
        {"other formats go to the wave player", "tune.ogg", true, {"wav", "tune.ogg"},
         "[SOUND] Playing custom unlock sound: "},
        {"no extension", "beep", true, {"wav", "beep"}, "[SOUND] Playing custom unlock sound: "},
        {"missing file falls back", "gone.mp3", false, {"wav", ""},
         "[SOUND] Custom sound path set but file not found (falling back): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (custom / c.file).string();
        if (c.create) write_file(path, "x");
        Settings settings;
        settings.sounds.custom_unlock_path = path;
        fx.sound->clear();
        testing::internal::CaptureStdout();
        play_sound_with(settings, "unlock", false);
        // Exactly one line is printed, for a custom file that plays and for one that is missing
        // alike, and it ends with the full path.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log + path + "\n");
        const auto played = fx.sound->played();
        ASSERT_EQ(played.size(), 1u);
        // The kind follows from the extension: "Song.Mp3" gives mp3 whatever the letter case,
        // while ".ogg" and a name without extension both give wav.
        EXPECT_EQ(played[0].kind, c.expect.kind);
        EXPECT_EQ(played[0].path, c.expect.path.empty() ? fx.builtin("confirmation_004.wav") : path);
    }
}

TEST(SoundPlayer, OnlyARegularCustomFileIsPlayed) {
    // A FIFO would hold the player until someone writes into it, a folder
    // cannot be played: both fall back to the built-in sound at once.
    SoundFixture fx;
    // The extensions look playable on purpose: the type of the file decides, not its name.
    const fs::path pipe = fx.tmp / "pipe.wav", folder = fx.tmp / "folder.mp3";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    for (const fs::path& path : {pipe, folder}) {
        SCOPED_TRACE(path.string());
        Settings settings;
        settings.sounds.custom_timer_complete_path = path.string();
        fx.sound->clear();
        testing::internal::CaptureStdout();
        // Asked as a preview, to show that skipping the settings gates does not skip the check of
        // the file's type.
        play_sound_with(settings, "timer_complete", true);
        // This message differs from the one for a missing file, so the log tells the two reasons
        // for falling back apart.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[SOUND] Custom sound path is not a regular file (falling back): " + path.string() + "\n");
        EXPECT_EQ(fx.sound->played(), (std::vector<FakeSoundOutput::Played>{
                                          {"wav", fx.builtin("confirmation_002.wav")}}));
    }
}

// The first sound has a custom file to check and the second uses a built-in one, yet the second
// must not overtake the first.
TEST(SoundPlayer, InTheBackgroundSoundsStillPlayInOrder) {
    SoundFixture fx;
    const std::string custom = (fx.tmp / "mine.mp3").string();
    write_file(custom, "x");
    Settings settings;
    settings.sounds.custom_stopwatch_path = custom;
    // From here on play_sound_with may return before the sound is recorded, so the list cannot be
    // read straight after the calls as in the other tests.
    lumox::services::check_sound_files_in_background();
    play_sound_with(settings, "stopwatch", false);
    play_sound_with(settings, "unlock", false);
    const std::vector<FakeSoundOutput::Played> expected{{"mp3", custom}, {"wav", fx.builtin("confirmation_004.wav")}};
    // Polls up to 500 times with 10 ms between, about 5 seconds at most, and stops as soon as both
    // sounds are in. If time runs out, the comparison below fails and shows what had arrived.
    for (int i = 0; i < 500 && fx.sound->played().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the worker's turn, not a fixed wait
    // Switched back before the result is compared, because later tests in the same process expect
    // a sound to be recorded by the time the call returns.
    lumox::services::check_sound_files_in_background(false);
    EXPECT_EQ(fx.sound->played(), expected);
}

TEST(SoundPlayer, PreviewPlaysTheCustomFileWhileSoundsAreOff) {
    SoundFixture fx;
    const std::string path = (fx.tmp / "mine.wav").string();
    write_file(path, "x");
    Settings settings;
    settings.sounds.enabled = false;
    settings.sounds.custom_stopwatch_path = path;
    // Same settings, two calls: the preview adds the one expected entry, and the ordinary call
    // adds none because the master switch is off.
    play_sound_with(settings, "stopwatch", true);
    play_sound_with(settings, "stopwatch", false);
    EXPECT_EQ(fx.sound->played(), (std::vector<FakeSoundOutput::Played>{{"wav", path}}));
}

TEST(SoundPlayer, MissingBuiltInFileIsLoggedAndNothingPlays) {
    // Uses the bare platform rather than SoundFixture, whose constructor would create the files.
    FakePlatform fx;  // no sound files anywhere
    ScopedCurrentDir cwd(fx.tmp / "cwd");
    testing::internal::CaptureStdout();
    play_sound_with(Settings{}, "capslock_off", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[SOUND] Built-in sound file close_003.wav not found!\n");
    EXPECT_TRUE(fx.sound->played().empty());
}

TEST(SoundPlayer, BuiltInLookUpOrder) {
    // Candidates, first existing wins: cwd/ui/assets/sounds, cwd/assets/sounds,
    // exe/ui/assets/sounds, exe/assets/sounds, exe/../share/lumox/sounds (an
    // installed program), exe/../../ui/assets/sounds.
    lumox::test::TempDir tmp;
    const fs::path cwd = tmp / "cwd";
    // The executable's folder is top/build/bin, so one level up gives top/build/share and two
    // levels up gives top/ui. The results are compared with fs::path equality, which works on the
    // text, so they must come back without any ".." left in them.
    const fs::path exe = tmp / "top" / "build" / "bin" / "lumox";
    const fs::path places[] = {
        cwd / "ui/assets/sounds", cwd / "assets/sounds", tmp / "top/build/bin/ui/assets/sounds",
        tmp / "top/build/bin/assets/sounds", tmp / "top/build/share/lumox/sounds", tmp / "top/ui/assets/sounds"};
    // Fill the places from the last to the first: each time the newest wins.
    for (int i = 5; i >= 0; --i) {
        // With i = 5 only the last place has the file; by i = 0 all six have it and the first must
        // win. Filling in the other direction would prove nothing, as the first place would win
        // every time.
        write_file(places[i] / "click_003.wav", "x");
        EXPECT_EQ(find_builtin_sound("click_003.wav", cwd, exe), places[i] / "click_003.wav") << i;
    }
    // The folders all exist by now, so it is the file that is looked for, not just its folder.
    EXPECT_EQ(find_builtin_sound("error_003.wav", cwd, exe), std::nullopt);
    // Without an executable path only the current folder is searched.
    fs::remove_all(cwd);
    // The copies below top are still on disk, so finding nothing shows that they are not reached
    // without an executable path.
    EXPECT_EQ(find_builtin_sound("click_003.wav", cwd, fs::path()), std::nullopt);
    // The current folder was removed above and still yields its two candidates: they are listed
    // without asking whether they exist.
    EXPECT_EQ(lumox::services::builtin_sound_candidates("a.wav", cwd, fs::path()).size(), 2u);
    // The folder two levels up is tried only when it exists.
    EXPECT_EQ(lumox::services::builtin_sound_candidates("a.wav", cwd, tmp / "nowhere/x/y/lumox").size(), 4u);
}

// Goes through play_sound and play_sound_for_event, which take no settings argument and so have to
// find them by themselves.
TEST(SoundPlayer, EverySoundReadsTheCurrentSettings) {
    SoundFixture fx;
    // Must come before the calls below, or settings cached by an earlier test could be used
    // instead of the file written next.
    lumox::settings::reset_settings_caches();
    // Only two values are given; the rest keep their defaults, which is why timer_complete still
    // plays.
    write_file(fx.tmp / "config/LumoxVedudo/settings.json",
               R"({"sounds": {"stopwatch": false}, "lumox_alert": {"monitor_unlock": false}})");
    lumox::services::play_sound("stopwatch");
    lumox::services::play_sound("unlock");
    // Here unlock plays although its monitor is off, as the true argument lifts the gate; the
    // plain call above it adds nothing.
    lumox::services::play_sound_for_event("unlock", true);
    lumox::services::play_sound("timer_complete");
    // Drops this test's settings, so that tests running afterwards do not inherit a muted
    // stopwatch.
    lumox::settings::reset_settings_caches();
    EXPECT_EQ(fx.sound->played(), (std::vector<FakeSoundOutput::Played>{
                                      {"wav", fx.builtin("confirmation_004.wav")},
                                      {"wav", fx.builtin("confirmation_002.wav")}}));
}

// Looks at the real build folder, so it needs the sound files to have been put there by the build.
// The empty temp folder passed as the current one keeps a stray match there from hiding a missing
// file.
TEST(SoundPlayer, BuildTreeHasEveryBuiltInSoundBesideTheProgram) {
    lumox::test::TempDir elsewhere;
    const fs::path program = fs::path(LUMOX_BINARY_DIR) / "lumox";
    for (const auto& s : kSoundIds) {
        SCOPED_TRACE(std::string(s.builtin_file));
        auto found = find_builtin_sound(s.builtin_file, elsewhere.path(), program);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, fs::path(LUMOX_BINARY_DIR) / "ui/assets/sounds" / std::string(s.builtin_file));
        const std::string bytes = lumox::test::read_file(*found);
        // The length is asserted before the markers are read, since substr throws when it starts
        // past the end of the string.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
        EXPECT_LT(bytes.size(), 16u * 1024) << "built-in sounds stay small";
    }
}

}  // namespace
