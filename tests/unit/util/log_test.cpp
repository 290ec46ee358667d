// Every log call is one line: a text from outside (a dropped file's name,
// a player's title) cannot start a line of its own that looks like ours.
#include <gtest/gtest.h>

#include <string>

#include "util/log.h"

namespace {

TEST(Log, EachCallIsOneLine) {
    struct Case {
        const char* line;
        const char* written;
    };
    const Case cases[] = {
        {"[Shelf] Open file: /tmp/a b", "[Shelf] Open file: /tmp/a b\n"},
        {"[Shelf] Open file: /tmp/x\n[SETTINGS-ERROR] forged", "[Shelf] Open file: /tmp/x\\x0A[SETTINGS-ERROR] forged\n"},
        {"a\r\nb\x1b[2Jc\x7f", "a\\x0D\\x0Ab\\x1B[2Jc\\x7F\n"},
        {"tab\there", "tab\\x09here\n"},
        {"ünïcödé stays", "ünïcödé stays\n"},
        // A right-to-left override would show "gpj.exe" reversed as "exe.jpg".
        {"[Shelf] Open file: /tmp/a\xE2\x80\xAEgpj.exe", "[Shelf] Open file: /tmp/a\\u202Egpj.exe\n"},
        {"\xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8F \xD8\x9C", "\\u2066x\\u2069 \\u200F \\u061C\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        lumox::log_line(c.line);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.written);
        testing::internal::CaptureStderr();
        lumox::log_error(c.line);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
    }
}

// Ten thousand dropped files make one line: it is cut between characters,
// and says how much was left out.
TEST(Log, ALongLineIsCutAndSaysHowMuch) {
    const std::string line =
        "[DROP] Add files to shelf: " + std::string(lumox::kMaxLogLineBytes, 'a') + "\xC3\xBC" + std::string(100, 'b');
    testing::internal::CaptureStdout();
    lumox::log_line(line);
    const std::string written = testing::internal::GetCapturedStdout();
    const std::string tail = " ... (" + std::to_string(line.size() - lumox::kMaxLogLineBytes) + " more bytes left out)\n";
    ASSERT_EQ(written.size(), lumox::kMaxLogLineBytes + tail.size());
    EXPECT_EQ(written.substr(0, 27), "[DROP] Add files to shelf: ");
    EXPECT_EQ(written.substr(lumox::kMaxLogLineBytes), tail);
    testing::internal::CaptureStdout();
    lumox::log_line(std::string(lumox::kMaxLogLineBytes - 1, 'a') + "\xC3\xBC");  // the cut falls inside the ü
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(lumox::kMaxLogLineBytes - 1, 'a') + " ... (2 more bytes left out)\n");
}

}  // namespace
