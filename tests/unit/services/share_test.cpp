// Sharing with fake share programs on a private search path: each fake logs
// the arguments it got (one "[arg]" per argument, a line per run) and acts
// as its case says.
#include "services/share.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_platform.h"

namespace lumox::services {
namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Each test gets its own temporary folder, a search path made of only its bin folder, and a
// captured clipboard, so a share program really installed on the machine cannot be found. The
// remembered KDE Connect device is shared by the whole process, so it is cleared both before and
// after each test.
class Share : public ::testing::Test {
protected:
    Share() : path_env("PATH", (fx.tmp / "bin").string()) {
        fs::create_directories(fx.tmp / "bin");
        set_cached_kdeconnect_device(std::nullopt);
        test::write_file(file, "a picture");  // only an existing file is shared
    }
    ~Share() override { set_cached_kdeconnect_device(std::nullopt); }

    // A fake program on the search path whose shell body runs after it has
    // logged its arguments to <name>.log.
    void fake(const std::string& name, const std::string& body = "exit 0", bool executable = true) {
        // This local hides the fixture's own file member, the picture that is shared.
        const fs::path file = fx.tmp / "bin" / name;
        // The loop writes the arguments without a line end and the echo after it ends the line, so
        // a run without arguments still leaves one empty line. Only shell built-ins are used,
        // because the private search path has no other tools.
        test::write_file(file, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" + log_of(name) +
                                   "'\necho >> '" + log_of(name) + "'\n" + body + "\n");
        ::chmod(file.c_str(), executable ? 0755 : 0644);
    }
    std::string log_of(const std::string& name) const { return (fx.tmp / (name + ".log")).string(); }
    // The runs of a program (a detached one may still be starting: wait for
    // its line, for at most a few seconds).
    std::vector<std::string> runs(const std::string& name, std::size_t expected = 0) const {
        // With expected left at 0 the first look is also the last, so a check for no runs does not
        // wait. A larger number is a lower bound: runs beyond it are returned too, and after five
        // seconds whatever is there comes back for the caller's comparison to fail on.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            std::vector<std::string> lines;
            if (fs::exists(log_of(name))) {
                std::string text = test::read_file(log_of(name)), line;
                for (char c : text) {
                    // A line counts only once its end is written, so a run caught halfway through
                    // logging is not taken for a complete one.
                    if (c == '\n') lines.push_back(std::exchange(line, {}));
                    else line += c;
                }
            }
            if (lines.size() >= expected || waited.elapsed() > 5000) return lines;
            QThread::msleep(5);
        }
    }

    // Runs one share and returns its status messages as pairs of kind and text, in the order they
    // came. The callbacks write to a local list by reference, so the tests count on every message
    // arriving before share_file returns.
    Messages share(const std::string& provider, const std::string& path) {
        Messages messages;
        share_file({provider, path}, {[&](const std::string& k, const std::string& t) { messages.emplace_back(k, t); },
                                      [&](const std::string& t) { clipboard = t; }});
        return messages;
    }

    // Members are built in this order: the temporary folder has to exist before path_env and file
    // are derived from it, and it goes last, after the old search path is back.
    test::FakePlatform fx;
    test::ScopedEnv path_env;
    std::string clipboard;
    const std::string file = (fx.tmp / "photo 1.jpg").string();
};

// The first message of every share that is accepted; a refused path gives its error without it.
const std::pair<std::string, std::string> kOpening{"sending", "Opening share application..."};
const std::pair<std::string, std::string> kKdeSending{"sending", "Sending via KDE Connect..."};

TEST_F(Share, LocalSendAndQuickShareStartTheFirstProgramFound) {
    // Two programs whose names differ only in letter case, so the log that appears tells which
    // name was tried first.
    fake("LocalSend");
    fake("localsend");  // found before "LocalSend"
    // The path is handed over in double quotes, and the log below shows that the program got it
    // without them.
    EXPECT_EQ(share("localsend", "\"" + file + "\""), (Messages{kOpening, {"sent", "Opened LocalSend"}}));
    EXPECT_EQ(runs("localsend", 1), (std::vector<std::string>{"[" + file + "]"}));
    EXPECT_TRUE(runs("LocalSend").empty());

    fake("rquickshare");
    EXPECT_EQ(share("quickshare", file), (Messages{kOpening, {"sent", "Opened Quick Share"}}));
    EXPECT_EQ(runs("rquickshare", 1), (std::vector<std::string>{"[" + file + "]"}));
}

TEST_F(Share, LocalSendFallsBackToItsFlatpak) {
    // This fake knows the app for info and accepts run; any other call exits with 1.
    fake("flatpak", "[ \"$1\" = info ] && [ \"$2\" = org.localsend.localsend_app ] && exit 0; [ \"$1\" = run ] && exit 0; exit 1");
    EXPECT_EQ(share("localsend", file), (Messages{kOpening, {"sent", "Opened LocalSend"}}));
    // The order matters: info asks whether the app is installed, and run starts it only after
    // that. Two lines are waited for because the second program may still be starting.
    EXPECT_EQ(runs("flatpak", 2), (std::vector<std::string>{"[info][org.localsend.localsend_app]",
                                                            "[run][org.localsend.localsend_app][" + file + "]"}));
}

TEST_F(Share, MissingProgramsReportNotInstalled) {
    // Each of the near misses here must count as not installed: a Flatpak that knows no app, a
    // file without the executable bit, and a program that sits only in the current folder, which
    // is not on the search path.
    fake("flatpak", "exit 1");                     // Flatpak without LocalSend
    fake("localsend_app", "exit 0", false);        // there but not executable
    test::write_file(fx.tmp / "cwd" / "localsend", "#!/bin/sh\nexit 0\n");  // in the current folder only
    ::chmod((fx.tmp / "cwd" / "localsend").c_str(), 0755);
    test::ScopedCurrentDir here(fx.tmp / "cwd");
    const struct {
        const char* provider;
        Messages messages;
    } cases[] = {
        {"localsend", {kOpening, {"error", "LocalSend is not installed on your system."}}},
        {"quickshare", {kOpening, {"error", "Quick Share is not installed on your system."}}},
        {"kdeconnect", {kOpening, kKdeSending, {"error", "KDE Connect is not installed on your system."}}},
    };
    // KDE Connect reports its second progress message before the lookup fails, so its list has
    // three entries where the others have two.
    for (const auto& c : cases) EXPECT_EQ(share(c.provider, file), c.messages) << c.provider;
    EXPECT_TRUE(runs("localsend_app").empty());
}

TEST_F(Share, KdeConnectSendsToTheFirstListedDeviceAndRemembersIt) {
    // The list starts with an empty line and one of spaces only, and the first name has spaces
    // around it, so phone-1 is found only if blank lines are skipped and names trimmed. In a send
    // the arguments are --share, the file, --device and the device, which makes $4 the device.
    fake("kdeconnect-cli",
         "case \"$1\" in --list-available) printf '\\n  \\n  phone-1  \\nlaptop-2\\n';; "
         "--share) [ \"$4\" = phone-1 ] && exit 0; exit 1;; esac");
    fake("kdeconnect-app");  // looked up, not started
    EXPECT_EQ(share("kdeconnect", file), (Messages{kOpening, kKdeSending, {"sent", "File sent via KDE Connect!"}}));
    EXPECT_EQ(cached_kdeconnect_device(), "phone-1");
    EXPECT_EQ(share("kdeconnect", file), (Messages{kOpening, kKdeSending, {"sent", "File sent via KDE Connect!"}}));
    // Two shares make three runs: a list and a send for the first, a send alone for the second.
    EXPECT_EQ(runs("kdeconnect-cli"),
              (std::vector<std::string>{"[--list-available][--id-only]", "[--share][" + file + "][--device][phone-1]",
                                        "[--share][" + file + "][--device][phone-1]"}))
        << "the second share goes straight to the remembered device";
    EXPECT_TRUE(runs("kdeconnect-app").empty());
}

// Each case sets the remembered device and a client script, then checks the outcome, what is
// remembered afterwards and how often the client ran.
TEST_F(Share, KdeConnectDeviceCases) {
    struct Case {
        const char* what;
        std::optional<std::string> cached;
        const char* client;  // shell body
        std::string outcome;
        std::optional<std::string> cached_after;
        std::size_t client_runs;
    };
    // In the first case the send to old exits with 1, the list prints new and the send to new
    // exits with 0: three runs, and new is remembered. In the last case dev is listed but its send
    // fails, so after two runs nothing is remembered.
    const Case cases[] = {
        {"a remembered device gone offline: one failed send, a fresh list, a send to the new one", "old",
         "case \"$1\" in --list-available) echo new;; --share) [ \"$4\" = new ] && exit 0; exit 1;; esac",
         "File sent via KDE Connect!", "new", 3},
        {"no device listed", std::nullopt, "exit 0", "No KDE Connect device is available. Make sure it is paired and online.",
         std::nullopt, 1},
        {"the list's exit code is not looked at", std::nullopt,
         "case \"$1\" in --list-available) echo dev; exit 3;; esac; exit 0", "File sent via KDE Connect!", "dev", 2},
        {"the send to a freshly listed device fails", std::nullopt,
         "case \"$1\" in --list-available) echo dev;; *) exit 1;; esac", "KDE Connect send failed.", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        // The log is appended to, so it is removed for each case; otherwise client_runs would
        // include the runs of earlier cases.
        fs::remove(log_of("kdeconnect-cli"));
        fake("kdeconnect-cli", c.client);
        set_cached_kdeconnect_device(c.cached);
        const Messages messages = share("kdeconnect", file);
        // Three messages in every case: opening, sending and the outcome. A failed first send that
        // is tried again on another device adds no message of its own.
        ASSERT_EQ(messages.size(), 3u) << c.what;
        EXPECT_EQ(messages.back().second, c.outcome) << c.what;
        EXPECT_EQ(messages.back().first, c.outcome == "File sent via KDE Connect!" ? "sent" : "error") << c.what;
        EXPECT_EQ(cached_kdeconnect_device(), c.cached_after) << c.what;
        EXPECT_EQ(runs("kdeconnect-cli").size(), c.client_runs) << c.what;
    }
}

TEST_F(Share, KdeConnectWithOnlyTheApplicationOpensItAndCopiesThePath) {
    fake("kdeconnect-indicator");
    // The name holds a plain apostrophe and curly quotes, which have to reach the clipboard
    // unchanged.
    const std::string quoted = (fx.tmp / "it's \u2018here\u2019.txt").string();
    test::write_file(quoted, "x");
    // Opening the application is still an error to the user, since the file itself was not sent.
    EXPECT_EQ(share("kdeconnect", quoted),
              (Messages{kOpening, kKdeSending, {"error", "KDE Connect opened. Pair your device and try again."}}));
    EXPECT_EQ(runs("kdeconnect-indicator", 1), (std::vector<std::string>{""})) << "started without arguments";
    EXPECT_EQ(clipboard, quoted);
}

TEST_F(Share, AHungClientCountsAsNoDeviceAfterItsTimeOut) {
    // The time-outs are shared by the whole process. The lookup gets 300 ms to keep the test
    // short, and the defaults are put back right after the share so that later tests do not
    // inherit it.
    share_timeouts().lookup = std::chrono::milliseconds(300);
    // Blocks for good: reads a pipe that nobody writes.
    fake("kdeconnect-cli", "exec 3<> '" + (fx.tmp / "never.fifo").string() + "'; read -r line <&3");
    ::mkfifo((fx.tmp / "never.fifo").c_str(), 0600);
    // The pipe has to exist by now: opening a missing path with <> would create a regular file,
    // read would meet its end at once, and the client would not hang.
    const Messages messages = share("kdeconnect", file);
    share_timeouts() = ShareTimeouts{};
    EXPECT_EQ(messages.back(),
              (std::pair<std::string, std::string>{"error",
                                                   "No KDE Connect device is available. Make sure it is paired and online."}));
}

// Only a regular file is shared; anything else is refused on the status
// line before any share application starts.
TEST_F(Share, WhatIsNotAFileIsRefusedWithoutStartingAnything) {
    // Working programs are put in place so that a share wrongly let through would leave a log.
    fake("localsend");
    fake("kdeconnect-cli", "echo phone");
    fs::create_directories(fx.tmp / "folder");
    ASSERT_EQ(::mkfifo((fx.tmp / "pipe").c_str(), 0600), 0);
    // The refusal names only the last part of the path, and the quoted path in the last case is
    // named without its quotes.
    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {(fx.tmp / "missing.txt").string(), "Cannot share missing.txt: it is missing."},
        {(fx.tmp / "folder").string(), "Cannot share folder: it is a folder."},
        {(fx.tmp / "pipe").string(), "Cannot share pipe: it is not a regular file."},
        {"\"" + (fx.tmp / "missing.txt").string() + "\"", "Cannot share missing.txt: it is missing."},
    };
    for (const auto& c : cases) {
        // The provider makes no difference: the single message shows that the path is checked
        // before the opening message, and airdrop, which would reveal the file, reveals nothing.
        for (const char* provider : {"localsend", "quickshare", "kdeconnect", "airdrop"})
            EXPECT_EQ(share(provider, c.path), (Messages{{"error", c.refusal}})) << c.path << " " << provider;
    }
    EXPECT_TRUE(runs("localsend").empty());
    EXPECT_TRUE(runs("kdeconnect-cli").empty());
    EXPECT_TRUE(fx.opener->revealed().empty());
}

// A file whose name ends in a double quote is shared as itself, not as the
// file without it.
TEST_F(Share, AFileNamedWithAQuoteIsSharedAsItself) {
    fake("localsend");
    const std::string quoted = (fx.tmp / "report\"").string();
    test::write_file(quoted, "x");
    // With this neighbour in place, dropping the quote would not fail but would share the wrong
    // file.
    test::write_file(fx.tmp / "report", "another file");
    EXPECT_EQ(share("localsend", quoted), (Messages{kOpening, {"sent", "Opened LocalSend"}}));
    EXPECT_EQ(runs("localsend", 1), (std::vector<std::string>{"[" + quoted + "]"}));
}

TEST_F(Share, ArgumentsStayArgumentsAndOtherProvidersReveal) {
    fake("localsend");
    test::ScopedCurrentDir here(fx.tmp / "work");
    // If a shell ever expanded this name, touch would leave a file called x in the current folder,
    // which is looked for below.
    test::write_file(fx.tmp / "work" / "--help; $(touch x)", "x");
    // A relative name that looks like an option is handed on as an absolute path.
    EXPECT_EQ(share("localsend", "--help; $(touch x)").back().first, "sent");
    EXPECT_EQ(runs("localsend", 1), (std::vector<std::string>{"[" + (fx.tmp / "work").string() + "/--help; $(touch x)]"}));
    EXPECT_FALSE(fs::exists(fx.tmp / "work" / "x"));

    // A provider without a program of its own has the file shown in the file manager, through the
    // fake opener.
    EXPECT_EQ(share("airdrop", file), (Messages{kOpening, {"sent", "Revealed in Explorer"}}));
    ASSERT_EQ(fx.opener->revealed().size(), 1u);
    EXPECT_EQ(fx.opener->revealed()[0], file);
}

}  // namespace
}  // namespace lumox::services
