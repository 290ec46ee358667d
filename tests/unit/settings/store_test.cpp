// settings.json read once, the two caches, the load-time migration.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/fake/fake_folders.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

namespace fs = std::filesystem;
using test::SettingsEnv;

class Store : public SettingsEnv {};

// A missing file is reported as if it were empty text, hence the end-of-input error at column 0.
// Loading must not create the folder as a side effect.
TEST_F(Store, MissingFilePrintsTheErrorLineAndCreatesNothing) {
    ::testing::internal::CaptureStderr();
    LumoxSettings s = load_settings();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"EOF while parsing a value\", line: 1, column: 0)\n");
    EXPECT_EQ(s, LumoxSettings{});
    EXPECT_EQ(settings_json_cache().get(), Document::object());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(Store, PathIsUnderTheConfigRoot) {
    EXPECT_EQ(settings_path(), file());
    // The platform installed here lasts until the next SetUp installs the Linux one again. With no
    // config root the path falls back to one relative to the working directory.
    auto folders = std::make_shared<platform::FakeFolders>();  // no config root at all
    platform::install(platform::Platform{folders});
    EXPECT_EQ(settings_path(), fs::path(".") / "LumoxVedudo" / "settings.json");
}

struct LoadCase {
    const char* name;
    std::string file;
    // True when loading must print to stderr; the whole record must then equal the defaults, not
    // just the member that failed.
    bool error_line;
    const char* document;  // what the document cache holds, as JSON
};

class LoadFile : public Store, public ::testing::WithParamInterface<LoadCase> {};

// Checks the two caches separately, because a file can be refused as a record and still be kept as
// a document.
TEST_P(LoadFile, RecordAndDocument) {
    const LoadCase& c = GetParam();
    write_settings(c.file);
    ::testing::internal::CaptureStderr();
    LumoxSettings s = load_settings();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(!err.empty(), c.error_line) << err;
    if (c.error_line) {
        EXPECT_EQ(s, LumoxSettings{});
    }
    EXPECT_EQ(settings_json_cache().get(), parse_document(c.document));
}

// A wrong type or a repeated key fails the record only: the document keeps its members, and the
// last "hover" wins. Broken syntax, 200 nested arrays or a byte that is not UTF-8 leave an empty
// object. The nesting sits under "x", which shows that depth counts even in a member the record
// does not know.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFile,
    ::testing::Values(
        LoadCase{"empty_array", "[]", false, "[]"},
        LoadCase{"wrong_type_keeps_document", R"({"hover":{"open_delay":"x"},"zz":1})", true,
                 R"({"hover":{"open_delay":"x"},"zz":1})"},
        LoadCase{"duplicate_keeps_last", R"({"hover":{},"hover":{"enabled":false}})", true, R"({"hover":{"enabled":false}})"},
        LoadCase{"syntax_error_empties_document", R"({"hover":{)", true, "{}"},
        LoadCase{"too_deep_unknown_member_is_refused",
                 "{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}", true, "{}"},
        LoadCase{"not_utf8", "{\"a\":\"\xFF\"}", true, "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The backslash is escaped twice: the JSON value holds one, quoting it in the description makes
// two, and quoting the description in the line makes four. Column 26 is the closing quote of that
// value, counting from 1.
TEST_F(Store, ErrorLineEscapesTheDescription) {
    write_settings(R"({"hover":{"enabled":"a\\b"}})");
    ::testing::internal::CaptureStderr();
    load_settings();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[SETTINGS-ERROR] Failed to parse settings.json: Error(\"invalid type: string \\\"a\\\\\\\\b\\\", "
              "expected a boolean\", line: 1, column: 26)\n");
}

// The first load refuses the repeated key, so the record has the default, enabled. The write goes
// through the document, where the second "hover" already won, so the record read afterwards has
// enabled false beside the new delay of 200.
TEST_F(Store, DuplicateKeyGivesTheLastValueAfterTheFirstWrite) {
    write_settings(R"({"hover":{},"hover":{"enabled":false}})");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(load_settings().hover.enabled);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("duplicate field `hover`"), std::string::npos) << err;
    ::testing::internal::CaptureStdout();
    set_setting_number("hover", "open_delay", 200);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(load_settings().hover.enabled);
    EXPECT_EQ(load_settings().hover.open_delay, 200u);
}

// A settings.json that is there but cannot be read as settings text: the
// start goes on with defaults and one line that says what is wrong (not
// the missing-file line), and no write of the run replaces the file.
struct UnusableCase {
    const char* name;
    // Creates the unusable entry at the given path; the test has made the parent folder by then.
    std::function<void(const fs::path&)> make;
    std::string problem;  // as the line words it after "it "
};

class UnusableFile : public Store, public ::testing::WithParamInterface<UnusableCase> {
protected:
    // Start-up and one write, as the user who owns the file would run them
    // (for root, whom no mode stops: an unprivileged user in a child).
    std::string start_and_write(bool unprivileged) {
        // Root can open a file of mode 0, so that case would not fail in this process. The other
        // cases run here, where the in-memory change can be checked too.
        if (!unprivileged || ::geteuid() != 0) {
            ::testing::internal::CaptureStderr();
            ::testing::internal::CaptureStdout();
            load_settings();
            patch_settings_json("hover", "enabled", false);
            ::testing::internal::GetCapturedStdout();
            EXPECT_FALSE(load_settings().hover.enabled);  // the change holds in memory
            return ::testing::internal::GetCapturedStderr();
        }
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        // The child works on a copy of the caches and leaves with _exit, so it neither runs the
        // fixture's destructors nor removes the folder the parent still checks.
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 2);
            ::close(1);
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group. Exit code 2 makes the parent's status check fail.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            load_settings();
            patch_settings_json("hover", "enabled", false);
            ::_exit(0);
        }
        ::close(out[1]);
        std::string err;
        char buffer[4096];
        // Reads to end of file before waiting, so a child that fills the pipe cannot block for
        // good. The end comes only because the parent has closed its own write end.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return err;
    }
};

TEST_P(UnusableFile, DefaultsAClearLineAndTheFileKept) {
    const UnusableCase& c = GetParam();
    fs::create_directories(folder());
    c.make(file());
    struct stat before {};
    ASSERT_EQ(::lstat(file().c_str(), &before), 0);
    // No permission bits at all marks the "unreadable" case, the one that needs the unprivileged
    // child.
    const bool by_mode = (before.st_mode & 0777) == 0;
    // Only a regular, readable file has its bytes compared; reading the fifo would block with no
    // writer.
    const std::string bytes = S_ISREG(before.st_mode) && !by_mode ? read_settings() : "";

    const std::string err = start_and_write(by_mode);

    // Compares just the first line, since the refused write adds its own. Without a newline, npos
    // + 1 wraps to 0 and the empty string fails the comparison.
    EXPECT_EQ(err.substr(0, err.find('\n') + 1),
              "[SETTINGS-ERROR] Failed to read settings.json: it " + c.problem + " (" + file().string() +
                  "); running with the default settings, the file is left untouched\n");
    EXPECT_NE(err.find("[SETTINGS-ERROR] settings.json is not written: it " + c.problem), std::string::npos) << err;
    struct stat after {};
    ASSERT_EQ(::lstat(file().c_str(), &after), 0);
    // The inode shows a file swapped by a rename, even if the new one had the same contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (!bytes.empty()) {
        EXPECT_EQ(read_settings(), bytes);
    }
    EXPECT_FALSE(fs::exists(folder() / "settings.json.bak"));
}

// The fifo case also guards against hanging: a plain blocking open for reading would wait for a
// writer. In the UTF-8 case the offset counts from 0, so the byte after {"a":" is byte 6. The
// large file is valid JSON of just over 5 MiB, so size alone rules it out.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFile,
    ::testing::Values(
        UnusableCase{"directory", [](const fs::path& f) { fs::create_directories(f); }, "is a directory"},
        UnusableCase{"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file"},
        UnusableCase{"unreadable",
                     [](const fs::path& f) {
                         lumox::test::write_file(f, R"({"hover":{"open_delay":150}})");
                         ::chmod(f.c_str(), 0);
                     },
                     "cannot be opened: Permission denied"},
        UnusableCase{"not_utf8", [](const fs::path& f) { lumox::test::write_file(f, "{\"a\":\"\xFF\"}"); },
                     "is not UTF-8 text (at byte 6)"},
        UnusableCase{"too_large",
                     [](const fs::path& f) { lumox::test::write_file(f, "{\"a\":\"" + std::string(5 << 20, 'x') + "\"}"); },
                     "is larger than 4 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither an outside edit nor removal of the file is noticed once the record is cached; a test
// that needs a fresh read must reset the caches.
TEST_F(Store, FileIsReadOnce) {
    write_settings(R"({"hover":{"open_delay":150}})");
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
    write_settings(R"({"hover":{"open_delay":999}})");
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
    fs::remove(file());
    EXPECT_EQ(load_settings().hover.open_delay, 150u);
}

// A shortcut is cleared only if it equals the former default of its own field: Alt+1 goes from
// tab_home but stays on toggle_lumox. The match is exact, so "alt+3" stays as well. The document
// keeps the text as it was in the file.
TEST_F(Store, MigrationCleansTheRecordNotTheDocument) {
    write_settings(R"({"sounds":{"custom_unlock_path":"True\r\nC:\\s.wav","custom_stopwatch_path":" x "},)"
                   R"("shortcuts":{"tab_home":"Alt+1","tab_media":"Alt+9","tab_calendar":"alt+3","toggle_lumox":"Alt+1",)"
                   R"("quit_lumox":"Control+Shift+X","open_settings":"Control+Shift+Comma"}})");
    LumoxSettings s = load_settings();
    EXPECT_EQ(s.sounds.custom_unlock_path, "C:\\s.wav");
    EXPECT_EQ(s.sounds.custom_stopwatch_path, "x");
    EXPECT_EQ(s.shortcuts.tab_home, "");
    EXPECT_EQ(s.shortcuts.tab_media, "Alt+9");
    EXPECT_EQ(s.shortcuts.tab_calendar, "alt+3");
    EXPECT_EQ(s.shortcuts.toggle_lumox, "Alt+1");
    EXPECT_EQ(s.shortcuts.quit_lumox, "");
    EXPECT_EQ(s.shortcuts.open_settings, "");
    auto doc = settings_json_cache().get();
    EXPECT_EQ((*doc)["sounds"]["custom_unlock_path"], "True\r\nC:\\s.wav");
    EXPECT_EQ((*doc)["shortcuts"]["tab_home"], "Alt+1");
}

// Runs the migration directly on a record, without a file. Comparing with a fresh record also
// shows that a cleared shortcut equals today's default.
TEST_F(Store, EverySixteenFormerDefaultIsCleared) {
    const char* former[][2] = {
        {"tab_home", "Alt+1"}, {"tab_media", "Alt+2"}, {"tab_calendar", "Alt+3"}, {"tab_clock", "Alt+4"},
        {"tab_drop", "Alt+5"}, {"tab_capture", "Alt+7"}, {"tab_stats", "Alt+6"}, {"media_play", "Alt+P"},
        {"media_next", "Alt+N"}, {"media_prev", "Alt+B"}, {"toggle_freeze", "Alt+F"},
        {"quick_screenshot", "Control+Shift+S"}, {"quick_record_toggle", "Control+Shift+E"},
        {"open_settings", "Control+Shift+Comma"}, {"restart_lumox", "Control+Shift+R"},
        {"quit_lumox", "Control+Shift+X"}};
    Document shortcuts = Document::object();
    for (auto& f : former) shortcuts[f[0]] = f[1];
    auto read = record_from_json<ShortcutsSettings>(shortcuts);
    ASSERT_TRUE(read);
    LumoxSettings s;
    s.shortcuts = *read.value;
    migrate_settings(s);
    EXPECT_EQ(s.shortcuts, ShortcutsSettings{});
}

TEST(CleanDialogPath, LeadingTrueLinesAndWhiteSpace) {
    struct Case {
        const char* in;
        const char* out;
    };
    // "True" is dropped only as a whole line at the start, ended by \r\n, \n or \r, and
    // repeatedly: "TrueX" and "/p/True" keep theirs. Trimming covers Unicode spaces, here an em
    // space in front and a no-break space behind, while the space inside "a b.wav" stays.
    for (Case c : {Case{"True\r\nTrue\r\n C:\\sounds\\a.wav ", "C:\\sounds\\a.wav"},
                   Case{"True\nTrue\r\nD:\\b.wav", "D:\\b.wav"},
                   Case{"True\rTrue\r/x.wav", "/x.wav"},
                   Case{"\xE2\x80\x83/a b.wav\xC2\xA0\t", "/a b.wav"},
                   Case{"TrueX", "TrueX"},
                   Case{"/p/True\n", "/p/True"},
                   Case{"", ""}}) {
        EXPECT_EQ(clean_dialog_path(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace lumox::settings
