// The desktop file chooser: the FileChooser portal on a private bus (a fake
// portal), else zenity, else kdialog found on the search path (a fake
// program under those names). Every dialog is asked from a worker thread,
// as the program does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <future>
#include <set>
#include <vector>

#include "platform/linux/linux_file_chooser.h"
#include "support/private_bus.h"
#include "support/temp_dir.h"

namespace lumox::platform {
namespace {

namespace fs = std::filesystem;
using Outcome = FileChoice::Outcome;

// Every dialog in these cases asks with this request. The expected portal filters and program
// arguments further down are spelled out from its title, label and patterns, so a change here has
// to be made there too.
const FileChooserRequest kRequest{"Select Custom Screen Unlock Sound", "Audio Files (*.mp3, *.wav)",
                                  {"*.mp3", "*.wav"}};

// Each JSON line of a log file.
QList<QJsonObject> json_lines(const fs::path& file) {
    QList<QJsonObject> out;
    QFile f(QString::fromStdString(file.string()));
    // A log that was never written reads as an empty list; PortalAnswers relies on this to show
    // that zenity was not run.
    if (!f.open(QIODevice::ReadOnly)) return out;
    // The newline that ends the last entry leaves an empty piece after the split, which is
    // skipped.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

void write_json(const fs::path& file, const QJsonArray& list) {
    test::write_file(file, QJsonDocument(list).toJson().toStdString());
}

// One dialog: what the fake answers, and what the chooser must make of it.
struct AnswerCase {
    const char* what;
    QJsonObject answer;
    Outcome outcome;
    std::string path;
};

// Keeps the order of the cases, because expect_choices asks in that same order and the nth answer
// has to meet the nth case.
QJsonArray answers_of(const std::vector<AnswerCase>& cases) {
    QJsonArray answers;
    for (const AnswerCase& c : cases) answers.push_back(c.answer);
    return answers;
}

// Each case gets its own folder, bus and portal process. The chooser is steered through options_
// alone: the private bus, and a search path of the single folder tmp_/bin, so dialog programs
// installed on the machine play no part. A case picks what is available by calling start_portal,
// install_program or both before it asks.
class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the cases can count on python_ and
        // options_ being filled in.
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        python_ = test::python_with_dbus();
        if (python_.isEmpty()) GTEST_SKIP() << "no python3 with the dbus module";
        ASSERT_TRUE(bus_.ok());
        options_.bus_address = bus_.address();
        options_.search_path = {QString::fromStdString((tmp_ / "bin").string())};
        fs::create_directories(tmp_ / "bin");
    }
    void TearDown() override {
        // In cases without start_portal the process was never started and there is nothing to end.
        if (portal_.state() != QProcess::NotRunning) {
            portal_.kill();
            portal_.waitForFinished(5000);
        }
    }

    void start_portal(const QJsonArray& answers) {
        // The answers have to be on disk before the process that gets their path is started.
        write_json(tmp_ / "portal_answers.json", answers);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", options_.bus_address);
        portal_.setProcessEnvironment(env);
        portal_.start(python_, {QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_file_chooser_portal.py"),
                                "--answers", QString::fromStdString((tmp_ / "portal_answers.json").string()),
                                "--log", QString::fromStdString((tmp_ / "portal_log").string())});
        // Waits for the fake's "ready" line, so that no dialog is asked while it is still starting
        // up.
        ASSERT_TRUE(portal_.waitForReadyRead(15000)) << portal_.readAllStandardError().toStdString();
        ASSERT_EQ(portal_.readLine().trimmed(), "ready");
    }

    // A fake dialog program under this name on the search path.
    void install_program(const char* name, const QJsonArray& answers) {
        // The answers and the log have the same file names whatever the program is called, so a
        // case installs one program at a time.
        write_json(tmp_ / "dialog_answers.json", answers);
        const fs::path program = tmp_ / "bin" / name;
        // The two paths travel in the environment because the arguments themselves are under test.
        // The quoted "$@" keeps an argument with blanks, such as the title, in one piece, and exec
        // makes the fake's exit status the program's own.
        test::write_file(program, "#!/bin/sh\nexport FAKE_DIALOG_LOG='" + (tmp_ / "dialog_log").string() +
                                      "'\nexport FAKE_DIALOG_ANSWERS='" + (tmp_ / "dialog_answers.json").string() +
                                      "'\nexec " + python_.toStdString() + " " LUMOX_SOURCE_DIR
                                      "/tests/fakes/fake_dialog_program.py \"$@\"\n");
        // A script without the execute permission could not be started as a program.
        fs::permissions(program, fs::perms::owner_all);
    }

    // Asks once per case, in order, and compares with what the case expects.
    void expect_choices(const std::vector<AnswerCase>& cases) {
        for (const AnswerCase& c : cases) {
            SCOPED_TRACE(c.what);
            const FileChoice choice = choose();
            EXPECT_EQ(choice.outcome, c.outcome) << choice.problem;
            EXPECT_EQ(choice.path, c.path);
        }
    }

    // Asks on a thread of its own, as the Sounds page's upload does.
    FileChoice choose() {
        LinuxFileChooser chooser(options_);
        // The async policy forces a real thread instead of a deferred call on this one. get()
        // waits for it, so the chooser outlives the reference the lambda holds.
        return std::async(std::launch::async, [&] { return chooser.choose_file(kRequest); }).get();
    }

    // Members are destroyed from the last to the first: the portal process goes before the bus it
    // is connected to, and the folder with the answers and logs goes after both.
    test::TempDir tmp_;
    QString python_;
    test::PrivateBus bus_;
    QProcess portal_;
    LinuxFileChooser::Options options_;
};

// Response 0 alone does not make a choice: a web address fails, and an empty list counts as
// cancelled. In the first case each %20 becomes a blank, and the one before ".wav" must survive as
// well.
TEST_F(FileChooserTest, PortalAnswers) {
    const std::vector<AnswerCase> cases = {
        {"chosen, blanks in the path", {{"response", 0}, {"uris", QJsonArray{"file:///home/u/My%20Sounds/a%20b%20.wav"}}},
         Outcome::Chosen, "/home/u/My Sounds/a b .wav"},
        {"cancelled", {{"response", 1}}, Outcome::Cancelled, ""},
        {"ended otherwise", {{"response", 2}}, Outcome::Failed, ""},
        {"not a local file", {{"response", 0}, {"uris", QJsonArray{"https://example.com/a.wav"}}}, Outcome::Failed,
         ""},
        {"nothing chosen", {{"response", 0}, {"uris", QJsonArray{}}}, Outcome::Cancelled, ""},
    };
    start_portal(answers_of(cases));
    install_program("zenity", {});  // never asked while the portal answers
    expect_choices(cases);
    const auto calls = json_lines(tmp_ / "portal_log");
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls[0]["title"].toString(), "Select Custom Screen Unlock Sound");
    const QJsonObject options = calls[0]["options"].toObject();
    EXPECT_TRUE(options["modal"].toBool());
    EXPECT_FALSE(options["multiple"].toBool());
    // choose() makes a new chooser each time, so the tokens have to differ between choosers too,
    // not merely between the calls of one.
    EXPECT_NE(options["handle_token"].toString(), calls[1]["options"].toObject()["handle_token"].toString());
    // In the portal's filter format the 0 marks a glob pattern, as opposed to a MIME type. The
    // same filter must be both offered and preselected.
    const QJsonArray filter{"Audio Files (*.mp3, *.wav)", QJsonArray{QJsonArray{0, "*.mp3"}, QJsonArray{0, "*.wav"}}};
    EXPECT_EQ(options["filters"].toArray(), QJsonArray{filter});
    EXPECT_EQ(options["current_filter"].toArray(), filter);
    // Two of the answers were failures and two were cancellations, yet zenity was not run: once
    // the portal has answered, there is no second dialog.
    EXPECT_TRUE(json_lines(tmp_ / "dialog_log").isEmpty());
}

// Both threads share one chooser. Which request gets the first answer is left open, hence the set;
// if one answer reached both callers, the set would hold a single path and the comparison would
// fail.
TEST_F(FileChooserTest, TwoPortalDialogsAtOnceEachGetTheirOwnAnswer) {
    start_portal({QJsonObject{{"response", 0}, {"uris", QJsonArray{"file:///a/first.wav"}}},
                  QJsonObject{{"response", 0}, {"uris", QJsonArray{"file:///b/second.mp3"}}}});
    LinuxFileChooser chooser(options_);
    auto one = std::async(std::launch::async, [&] { return chooser.choose_file(kRequest); });
    auto two = std::async(std::launch::async, [&] { return chooser.choose_file(kRequest); });
    const std::set<std::string> paths{one.get().path, two.get().path};
    EXPECT_EQ(paths, (std::set<std::string>{"/a/first.wav", "/b/second.mp3"}));
}

// The bus is up but no portal was started on it, so the chooser moves on to the search path. Exit
// status 1 is a cancellation and 5 a failure, while success without output counts as cancelled.
TEST_F(FileChooserTest, WithoutAPortalZenityIsAsked) {
    const std::vector<AnswerCase> cases = {
        {"chosen: only the line end is taken off", {{"exit", 0}, {"stdout", "/home/u/My Sounds/bell .wav\n"}},
         Outcome::Chosen, "/home/u/My Sounds/bell .wav"},
        {"cancelled", {{"exit", 1}}, Outcome::Cancelled, ""},
        {"failed", {{"exit", 5}}, Outcome::Failed, ""},
        {"nothing written", {{"exit", 0}, {"stdout", ""}}, Outcome::Cancelled, ""},
    };
    install_program("zenity", answers_of(cases));
    expect_choices(cases);
    const auto runs = json_lines(tmp_ / "dialog_log");
    ASSERT_EQ(runs.size(), 4);
    // The label and its patterns share one argument, split by a bar, and a second filter for all
    // files is added that the request does not name.
    EXPECT_EQ(runs[0]["args"].toArray(),
              (QJsonArray{"--file-selection", "--title=Select Custom Screen Unlock Sound",
                          "--file-filter=Audio Files (*.mp3, *.wav) | *.mp3 *.wav", "--file-filter=All files | *"}));
}

// Only kdialog is in the folder at first, so the search for zenity has to come up empty before it
// is used.
TEST_F(FileChooserTest, ThenKdialogThenAClearFailure) {
    install_program("kdialog", {QJsonObject{{"exit", 0}, {"stdout", "/music/a b.mp3\n"}}});
    FileChoice choice = choose();
    EXPECT_EQ(choice.outcome, Outcome::Chosen);
    EXPECT_EQ(choice.path, "/music/a b.mp3");
    const auto runs = json_lines(tmp_ / "dialog_log");
    ASSERT_EQ(runs.size(), 1);
    // kdialog takes the start folder before the filter, and its filter puts the patterns ahead of
    // the label, the reverse of zenity's.
    EXPECT_EQ(runs[0]["args"].toArray(),
              (QJsonArray{"--title", "Select Custom Screen Unlock Sound", "--getopenfilename", QDir::homePath(),
                          "*.mp3 *.wav|Audio Files (*.mp3, *.wav)"}));

    // With the last program gone the outcome must be Failed with a reason, not Cancelled, which
    // would look like the user's own decision.
    fs::remove(tmp_ / "bin" / "kdialog");
    choice = choose();
    EXPECT_EQ(choice.outcome, Outcome::Failed);
    EXPECT_EQ(choice.problem, "no file chooser is available (install zenity or kdialog, or a desktop portal)");
}

}  // namespace
}  // namespace lumox::platform
