// Whole-file writes and the removal of the temporary files that killed
// writers leave behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
