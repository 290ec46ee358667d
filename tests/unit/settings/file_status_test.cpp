// The settings window's line about settings.json: what start-up found and
// what the last write came to, and the hook that tells the window.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "settings/file_status.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

namespace fs = std::filesystem;

// Adds what the status tests share. The stream captures of quiet() cannot be nested, as GoogleTest
// allows one capturer per stream.
class SettingsFileLine : public test::SettingsEnv {
protected:
    // Runs body with standard output and error out of the way.
    template <class F>
    void quiet(F&& body) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        body();
        ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
    }
    std::string bak() const { return file().string() + ".bak"; }
};

// At start-up, and after the first change.
TEST_F(SettingsFileLine, SaysWhatStartUpFoundAndWhereTheFileWasKept) {
    // The columns point at the character where reading stopped. In {"hover": {,}} the comma is the
    // 12th character. In {"zz":1,"zz":2} the second key ends at column 12, and its last quote is
    // what completes the duplicate. The key with a line break is shown with \x0A, which keeps the
    // message on one line.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string at_start;       // after the path
        // Differs from the start only where a copy is kept, when "is kept" turns into "was kept".
        // The "not a record" row is valid JSON and announces no copy, so its line stays the same.
        std::string after_a_change; // after the path; empty: as at start
    } cases[] = {
        {"missing", [](const fs::path&) {}, "", ""},
        {"fine", [](const fs::path& f) { lumox::test::write_file(f, R"({"hover":{"enabled":true}})"); }, "", ""},
        {"not JSON", [](const fs::path& f) { lumox::test::write_file(f, "{\"hover\": {,}}"); },
         " could not be read (key must be a string, line 1, column 12): Lumox started with the default settings. It is "
         "kept as BAK when a setting is changed.",
         " could not be read (key must be a string, line 1, column 12): Lumox started with the default settings. It was "
         "kept as BAK."},
        {"not a record", [](const fs::path& f) { lumox::test::write_file(f, R"({"hover":{"open_delay":"x"}})"); },
         " could not be read (invalid type: string \"x\", expected u32, line 1, column 26): Lumox started with the "
         "default settings.",
         ""},
        {"a key twice", [](const fs::path& f) { lumox::test::write_file(f, R"({"zz":1,"zz":2})"); },
         " gives a key twice (duplicate key `zz`, line 1, column 12): only its last value is used. It is kept as BAK when "
         "a setting is changed.",
         " gives a key twice (duplicate key `zz`, line 1, column 12): only its last value is used. It was kept as BAK."},
        {"a key with a line break twice", [](const fs::path& f) { lumox::test::write_file(f, R"({"a\nb":1,"a\nb":2})"); },
         " gives a key twice (duplicate key `a\\x0Ab`, line 1, column 16): only its last value is used. It is kept as BAK "
         "when a setting is changed.",
         " gives a key twice (duplicate key `a\\x0Ab`, line 1, column 16): only its last value is used. It was kept as "
         "BAK."},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); },
         " is a directory: Lumox started with the default settings, and changes are not saved.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one process and one folder. Without this the next load could still
        // answer with the previous case's settings.
        reset_settings_caches();
        // Takes away the earlier file and its .bak copy, and also the directory that the last case
        // puts in the file's place.
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.make(file());
        // Turns a row into the full line: BAK becomes the path of the kept copy and the file's
        // path goes in front. An empty row stays empty, since then there is nothing to say at all.
        auto expect = [&](std::string words) {
            for (std::size_t at; (at = words.find("BAK")) != std::string::npos;) words.replace(at, 3, bak());
            return words.empty() ? words : file().string() + words;
        };
        quiet([] { (void)load_settings(); });
        EXPECT_EQ(settings_file_status(), expect(c.at_start));
        // The first change after the load, which is the moment a refused file is put aside.
        quiet([] { patch_settings_json("hover", "enabled", false); });
        EXPECT_EQ(settings_file_status(), expect(c.after_a_change.empty() ? c.at_start : c.after_a_change));
    }
}

// A write that fails holds the line until one succeeds; the window hears of
// each change of the line, once.
TEST_F(SettingsFileLine, AFailedWriteHoldsUntilAWriteSucceeds) {
    std::atomic<int> told{0};
    // The hook refers to the local counter, so it has to be taken off again before the test
    // returns; the last line does that. The checks between are non-fatal and cannot skip it.
    on_settings_file_status_change([&] { ++told; });
    quiet([] { patch_settings_json("hover", "enabled", false); });
    EXPECT_EQ(settings_file_status(), "");
    // The write succeeded and the line was empty before, so there is no change to tell.
    EXPECT_EQ(told, 0);

    // The configuration root is a plain file: the folder cannot be made.
    const fs::path blocker = folder().parent_path() / "blocker";
    lumox::test::write_file(blocker, "x");
    {
        // Holds for this block only. After it the writes go to the usual folder again, which is
        // how the later success comes about.
        lumox::test::ScopedEnv xdg("XDG_CONFIG_HOME", blocker.string());
        const fs::path path = blocker / "LumoxVedudo" / "settings.json";
        quiet([] { patch_settings_json("hover", "enabled", true); });
        EXPECT_EQ(settings_file_status(), "Changes are not saved: " + path.string() + " cannot be written (Not a directory).");
        EXPECT_EQ(told, 1);
        // Another key, but the same failure with the same text.
        quiet([] { patch_settings_json("hover", "open_delay", 250); });
        EXPECT_EQ(told, 1) << "the same line again is no news";
    }
    // The first success clears the line, and clearing it is a change too, so the count goes from 1
    // to 2.
    quiet([] { patch_settings_json("hover", "open_delay", 260); });
    EXPECT_EQ(settings_file_status(), "");
    EXPECT_EQ(told, 2);
    EXPECT_EQ(load_settings().hover.open_delay, 260u);
    on_settings_file_status_change({});
}

// A file refused at start and a failed write: both are said.
TEST_F(SettingsFileLine, ARefusedFileAndAFailedWriteAreBothSaid) {
    write_settings("[{}]");
    quiet([] { (void)load_settings(); });
    // Reports the result directly, since a full disk is hard to bring about in a test. 28 is the
    // system's error number for the text that ends the expected line. No setting is changed here,
    // so the copy is still announced as "is kept" and not as "was kept".
    report_settings_file_write(file(), WriteResult{28});
    EXPECT_EQ(settings_file_status(),
              file().string() +
                  " could not be read (invalid type: sequence, expected a map at the top level, line 1, column 1): Lumox "
                  "started with the default settings. It is kept as " +
                  bak() + " when a setting is changed. Changes are not saved: " + file().string() +
                  " cannot be written (No space left on device).");
}

}  // namespace
}  // namespace lumox::settings
