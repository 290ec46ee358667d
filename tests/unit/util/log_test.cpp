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

}  // namespace
