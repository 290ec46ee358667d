// Whole-file writes and the removal of the temporary files that killed
// writers leave behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "util/atomic_file.h"

namespace {
namespace fs = std::filesystem;
using lumox::remove_stale_temporary_files;
using lumox::remove_stale_temporary_files_of;
using lumox::write_file_atomically;
using lumox::test::read_file;
using lumox::test::TempDir;
using lumox::test::write_file;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void age(const fs::path& path, int seconds) {
    const struct timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(AtomicFile, WritesThePrivateFileAndLeavesNothingElse) {
    TempDir tmp;
    ASSERT_TRUE(write_file_atomically(tmp / "a.json", "first"));
    ASSERT_TRUE(write_file_atomically(tmp / "a.json", "second"));
    EXPECT_EQ(read_file(tmp / "a.json"), "second");
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "a.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"a.json"});
    EXPECT_FALSE(write_file_atomically(tmp / "missing" / "a.json", "x"));  // no folder: nothing made
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

// A dotfiles set-up links the file from elsewhere: the write goes through
// the link to the file it names, and the link stays.
TEST(AtomicFile, WritesThroughLinksAndKeepsThem) {
    TempDir tmp;
    const fs::path config = tmp / "config";
    const fs::path dotfiles = tmp / "dotfiles";
    fs::create_directories(config);
    fs::create_directories(dotfiles / "deeper");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link in config -> what it names
        fs::path target;
        bool target_exists;
    };
    const std::vector<Case> cases = {
        {"absolute", {{"a.json", (dotfiles / "a.json").string()}}, dotfiles / "a.json", true},
        {"relative", {{"b.json", "../dotfiles/b.json"}}, dotfiles / "b.json", true},
        {"chain", {{"c.json", "c-link.json"}, {"c-link.json", "../dotfiles/deeper/c.json"}}, dotfiles / "deeper" / "c.json",
         true},
        {"dangling", {{"d.json", "../dotfiles/d.json"}}, dotfiles / "d.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.target_exists) write_file(c.target, "old");
        for (const auto& [link, named] : c.links) ASSERT_EQ(::symlink(named.c_str(), (config / link).c_str()), 0);
        const fs::path written = config / c.links.front().first;
        EXPECT_EQ(lumox::write_target(written).lexically_normal(), c.target.lexically_normal());
        ASSERT_TRUE(write_file_atomically(written, "new"));
        for (const auto& [link, named] : c.links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(config / link))) << link << " is still a link";
            EXPECT_EQ(fs::read_symlink(config / link).string(), named);
        }
        EXPECT_EQ(read_file(c.target), "new");
        EXPECT_EQ(read_file(written), "new");
    }
    // Nothing else in either folder: no temporary file left, no plain file
    // made in place of a link.
    EXPECT_EQ(names_in(config), (std::vector<std::string>{"a.json", "b.json", "c-link.json", "c.json", "d.json"}));
    EXPECT_EQ(names_in(dotfiles), (std::vector<std::string>{"a.json", "b.json", "d.json", "deeper"}));
    EXPECT_EQ(names_in(dotfiles / "deeper"), std::vector<std::string>{"c.json"});
}

// Each step that can fail says why, and leaves the old file and no
// temporary file behind.
TEST(AtomicFile, AFailedWriteSaysWhy) {
    TempDir tmp;
    const auto missing = write_file_atomically(tmp / "missing" / "a.json", "x");  // the temporary file cannot be made
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.reason(), "No such file or directory");
    fs::create_directories(tmp / "taken" / "inside");  // the rename cannot replace a folder
    const auto over_folder = write_file_atomically(tmp / "taken", "x");
    EXPECT_EQ(over_folder.error, EISDIR);
    EXPECT_EQ(over_folder.reason(), "Is a directory");
    // The bytes themselves cannot be written: a file size limit stands in
    // for a full disk (both fail the write call).
    write_file(tmp / "limited", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit {1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
        ::_exit(write_file_atomically(tmp / "limited", std::string(8192, 'x')).error);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EFBIG);
    EXPECT_EQ(lumox::WriteResult{EFBIG}.reason(), "File too large");
    EXPECT_EQ(read_file(tmp / "limited"), "old");
    EXPECT_EQ(names_in(tmp.path()), (std::vector<std::string>{"limited", "taken"}));
    EXPECT_EQ(lumox::WriteResult{}.reason(), "");
}

TEST(AtomicFile, StaleTemporaryFilesOfOurNamingOnly) {
    TempDir tmp;
    struct Entry {
        std::string name;
        int age_seconds;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {".settings.json.tmp-Ab3dE9", 3600, true},     // ours, left by a killed run
        {".settings.json.tmp-Zz9Zz9", 60, false},      // ours, but young: a write in progress
        {".settings.json.k2Jd8Q", 3600, true},         // the former naming
        {".settings.json.backup", 3600, false},        // a word, not mkstemp's letters: the user's
        {".settings.json.123456", 3600, false},        // digits only: not ours either
        {"settings.json.tmp-417-3", 3600, true},       // the other former naming
        {"settings.json", 3600, false},                // the file itself
        {".other.json.tmp-Ab3dE9", 3600, false},       // ours in form, but not a target asked for
        {".settings.json.tmp-Ab3dE", 3600, false},     // five letters: not mkstemp's
        {"settings.json.tmp-x-3", 3600, false},
    };
    for (const Entry& e : entries) {
        write_file(tmp / e.name, "{}");
        age(tmp / e.name, e.age_seconds);
    }
    fs::create_directory(tmp / ".settings.json.tmp-Dir123");  // not a file
    age(tmp / ".settings.json.tmp-Dir123", 3600);
    ASSERT_EQ(::symlink("settings.json", (tmp / ".settings.json.tmp-Lnk123").c_str()), 0);  // a link is not ours
    age(tmp / ".settings.json.tmp-Lnk123", 3600);

    EXPECT_EQ(remove_stale_temporary_files(tmp.path(), {"settings.json"}, std::chrono::minutes(10)), 3u);
    std::vector<std::string> expected{".settings.json.tmp-Dir123", ".settings.json.tmp-Lnk123"};
    for (const Entry& e : entries)
        if (!e.removed) expected.push_back(e.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(tmp.path()), expected);

    // No targets named: any target (the program's own cache folder).
    EXPECT_EQ(remove_stale_temporary_files(tmp.path(), {}, std::chrono::minutes(10)), 1u);
    EXPECT_FALSE(fs::exists(tmp / ".other.json.tmp-Ab3dE9"));
    EXPECT_EQ(remove_stale_temporary_files(tmp / "missing", {}, std::chrono::minutes(10)), 0u);
}

// The start-up clean-up names the files it writes; a linked one has its
// temporary files beside the file the link names.
TEST(AtomicFile, StaleTemporaryFilesOfNamedFilesAndOfTheirLinks) {
    TempDir tmp;
    const fs::path config = tmp / "config";
    const fs::path dotfiles = tmp / "dotfiles";
    fs::create_directories(config);
    fs::create_directories(dotfiles);
    write_file(dotfiles / "settings.json", "{}");
    ASSERT_EQ(::symlink("../dotfiles/settings.json", (config / "settings.json").c_str()), 0);
    const std::vector<std::pair<fs::path, bool>> temporaries = {
        {dotfiles / ".settings.json.tmp-Ab3dE9", true},        // beside the link's target
        {config / ".settings.json.tmp-Cd4eF0", true},          // from before the link was made
        {config / ".google_calendar.json.tmp-Qw3eR4", true},  // a file that is not there now
        {config / ".native-shelf.json.tmp-Zx5cV6", false},     // not named
        {dotfiles / ".other.json.tmp-Ab3dE9", false},
    };
    for (const auto& [path, removed] : temporaries) {
        write_file(path, "{\"refresh_token\": \"x\"}");
        age(path, 3600);
    }
    EXPECT_EQ(remove_stale_temporary_files_of({config / "settings.json", config / "google_calendar.json"},
                                              std::chrono::minutes(10)),
              3u);
    for (const auto& [path, removed] : temporaries) EXPECT_EQ(fs::exists(path), !removed) << path;
}

// Writers killed at random points leave temporary files; a clean-up after
// them leaves exactly the target, whole.
TEST(AtomicFile, KilledWritersLeaveNothingThatTheCleanUpMisses) {
    TempDir tmp;
    const std::string big(1 << 20, 'x');
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) (void)write_file_atomically(tmp / "target", big);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 3));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    (void)remove_stale_temporary_files(tmp.path(), {"target"}, std::chrono::seconds(0));
    const std::vector<std::string> left = names_in(tmp.path());
    EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"target"}) << left.size() << " entries";
    if (!left.empty()) {
        EXPECT_EQ(read_file(tmp / "target"), big);
    }
}

}  // namespace
