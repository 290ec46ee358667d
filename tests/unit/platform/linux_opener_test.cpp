/*
 * Checks that LinuxOpener passes an address to an open program, and that reveal asks a file
 * manager on the session bus first and falls back to opening the parent folder. Both receivers are
 * fakes in other processes that write what they get into files, which the cases poll with
 * wait_for_text. The reveal cases call bus() first, so that the private bus address is in the
 * environment before a connection is made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/linux/linux_opener.h"
#include "support/private_bus.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using lumox::platform::LinuxOpener;
using lumox::test::read_file;
using lumox::test::TempDir;
using lumox::test::write_file;
using namespace std::chrono_literals;

// A private session bus for this test process: the bus connection is made
// once per process, so every case here shares it.
const lumox::test::PrivateBus& bus() {
    static const lumox::test::PrivateBus b;
    // Being static, this runs once, after b has its address.
    static const bool exported = b.ok() && ::setenv("DBUS_SESSION_BUS_ADDRESS", b.address().toUtf8().constData(), 1) == 0;
    (void)exported;
    return b;
}

// The fake file manager of tests/fakes, owning FileManager1 on the bus.
class FakeFileManager {
public:
    // The constructor does not report a failed start; callers have to check ready() before relying
    // on the fake.
    FakeFileManager(const fs::path& record, double delay_s) {
        process_.start(lumox::test::python_with_dbus(), {QString(LUMOX_SOURCE_DIR) + "/tests/fakes/fake_file_manager.py",
                                   QString::fromStdString(record.string()), QString::number(delay_s)});
        process_.waitForReadyRead(10000);
        ready_ = process_.readAllStandardOutput().contains("ready");
    }
    ~FakeFileManager() {
        process_.kill();
        process_.waitForFinished(2000);
    }
    bool ready() const { return ready_; }

private:
    QProcess process_;
    bool ready_ = false;
};

// A stand-in for xdg-open that writes its arguments into a file.
fs::path recording_open_program(const TempDir& tmp, const fs::path& record) {
    const fs::path script = tmp / "fake-xdg-open";
    // Writes one line per argument, so an address split in two would show up as two lines, and
    // appends, so a second start would show too.
    write_file(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.string() + "'\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

// Returns as soon as the file has any text, or an empty string when the limit passes, which then
// fails the caller's comparison.
std::string wait_for_text(const fs::path& file, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file) && !read_file(file).empty()) return read_file(file);
        std::this_thread::sleep_for(20ms);
    }
    return {};
}

TEST(LinuxOpener, OpenUrlStartsTheProgramWithTheAddressAsItsOnlyArgument) {
    TempDir tmp;
    const fs::path record = tmp / "opened";
    LinuxOpener opener(recording_open_program(tmp, record).string());
    EXPECT_TRUE(opener.open_url("file:///tmp/a%20b;%20rm%20-rf%20~.txt"));
    // The address must arrive still encoded: neither decoded nor split at the semicolons by a
    // shell.
    EXPECT_EQ(wait_for_text(record), "file:///tmp/a%20b;%20rm%20-rf%20~.txt\n");
    EXPECT_FALSE(opener.open_url("--help")) << "never something the program reads as an option";
    EXPECT_FALSE(opener.open_url(""));
    EXPECT_FALSE(LinuxOpener((tmp / "no-such-program").string()).open_url("file:///x"));
}

TEST(LinuxOpener, RevealAsksTheFileManagerToSelectTheFile) {
    ASSERT_TRUE(bus().ok());
    TempDir tmp;
    FakeFileManager manager(tmp / "shown", 0);
    ASSERT_TRUE(manager.ready());
    LinuxOpener opener(recording_open_program(tmp, tmp / "opened").string());
    opener.reveal("/home/u/My Files/a#1.txt");
    // The blank becomes %20 and the # becomes %23, since a bare # would start a fragment and cut
    // the file name short.
    EXPECT_EQ(wait_for_text(tmp / "shown"), "file:///home/u/My%20Files/a%231.txt\n");
    // A file that should not appear cannot be waited for, so a mistaken second opening gets a
    // moment to show itself.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(tmp / "opened")) << "the folder is not opened as well";
}

TEST(LinuxOpener, RevealOpensTheFolderWhenNoFileManagerAnswers) {
    ASSERT_TRUE(bus().ok());
    struct Case {
        const char* what;
        bool manager;
        double delay_s;
    };
    for (const Case& c : {Case{"no file manager on the bus", false, 0}, Case{"file manager too slow", true, 3}}) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        std::unique_ptr<FakeFileManager> manager;
        if (c.manager) {
            manager = std::make_unique<FakeFileManager>(tmp / "shown", c.delay_s);
            ASSERT_TRUE(manager->ready());
        }
        // The 300 ms limit is far below the slow manager's delay of 3 seconds, so the second case
        // runs into it and must open the folder just as the first does.
        LinuxOpener opener(recording_open_program(tmp, tmp / "opened").string(), 300ms);
        opener.reveal("/home/u/docs/report.pdf");
        EXPECT_EQ(wait_for_text(tmp / "opened"), "file:///home/u/docs\n");
    }
}

}  // namespace
