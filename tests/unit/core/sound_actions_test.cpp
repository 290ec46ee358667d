// The Sounds page's upload and reset: a picked file is checked on the
// dialog's own thread, stored and shown on the UI thread, the last confirmed
// dialog wins, a cancel or a refused file changes nothing but the notice.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sound_actions.h"
#include "core/window_fill.h"
#include "platform/fake/fake_file_chooser.h"
#include "settings/json_text.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"

using namespace lumox;
using platform::FileChoice;

namespace {

namespace fs = std::filesystem;

// The third field is the error text, which is filled for a failed dialog and stays empty for a
// choice.
FileChoice chosen(const fs::path& path) { return {FileChoice::Outcome::Chosen, path.string(), {}}; }

// Uploads run their dialog on another thread, and the fake chooser lets a test decide when, and in
// which order, each dialog is answered. Results reach the window through the event loop, so tests
// wait with qWaitFor before they look at it.
class SoundActions : public ::testing::Test {
protected:
    void SetUp() override {
        settings::reset_settings_caches();
        chooser = std::make_shared<platform::FakeFileChooser>();
    }
    void TearDown() override { settings::reset_settings_caches(); }

    // The sounds section of settings.json as written.
    settings::Document sounds_in_file() const {
        const fs::path file = settings::settings_path();
        // No settings file, one that does not parse and one without a sounds section all count as
        // an empty section, so callers can look fields up without further checks.
        if (!fs::exists(file)) return settings::Document::object();
        auto doc = settings::parse_document(test::read_file(file));
        return doc && doc->contains("sounds") ? (*doc)["sounds"] : settings::Document::object();
    }
    std::string stored(const char* field) const {
        auto s = sounds_in_file();
        return s.contains(field) ? s[field].get<std::string>() : "<none>";
    }
    fs::path audio(const std::string& name) const {
        const fs::path p = fx.tmp / "music" / name;
        // Not a playable sound, and it need not be: the check goes by the extension, the kind of
        // file and whether it opens, and accepts files holding a single letter.
        test::write_file(p, "RIFF....WAVE");
        return p;
    }
    // Starts an upload and waits until its dialog is open.
    void upload(const char* id, std::size_t dialogs_open) {
        // The upload returns before the dialog is answered, hence the wait. dialogs_open is a
        // running total for the test, so a second upload passes 2, while answer() counts dialogs
        // from 0.
        core::on_upload_sound(&window, id, chooser);
        chooser->wait_for_dialogs(dialogs_open);
    }

    test::FakePlatform fx;
    ui::SettingsWindow window;
    std::shared_ptr<platform::FakeFileChooser> chooser;
};

// The extension is compared without regard to case, and it must be the last one: song.mp3.txt is
// refused, and so is a file named just wav. A right extension is not enough either, as the folder,
// the pipe and the locked file show.
TEST(SoundFileCheck, OnlyReadableRegularMp3AndWavFilesAreTaken) {
    test::TempDir tmp;
    const fs::path dir = tmp.path();
    test::write_file(dir / "ding.wav", "x");
    test::write_file(dir / "Loud Song.MP3", "x");
    test::write_file(dir / "notes.txt", "x");
    test::write_file(dir / "wav", "x");
    test::write_file(dir / "song.mp3.txt", "x");
    test::write_file(dir / "locked.wav", "x");
    ::chmod((dir / "locked.wav").c_str(), 0);
    fs::create_directories(dir / "folder.wav");
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* problem;  // empty: taken
    } cases[] = {
        {"ding.wav", ""},
        {"Loud Song.MP3", ""},
        {"notes.txt", "is not an MP3 or WAV file"},
        {"wav", "is not an MP3 or WAV file"},
        {"song.mp3.txt", "is not an MP3 or WAV file"},
        {"missing.mp3", "cannot be opened: No such file or directory"},
        {"folder.wav", "is a directory"},
        // Checked without waiting for a writer.
        {"pipe.wav", "is not a regular file"},
        {"locked.wav", "cannot be opened: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "locked.wav" && ::geteuid() == 0) continue;  // root reads anything
        const auto problem = core::picked_sound_problem((dir / c.name).string());
        // No value means that the file is taken; mapping it to the empty text lets taken and
        // refused files share one column in the table.
        EXPECT_EQ(problem.value_or(""), c.problem);
    }
}

// Ids are matched exactly, so Unlock with a capital gets the general title, as does an empty id.
TEST(SoundFileCheck, DialogTitlesAndFilter) {
    const struct {
        const char* id;
        const char* title;
    } cases[] = {
        {"timer_complete", "Select Custom Timer Complete Sound"},
        {"stopwatch", "Select Custom Stopwatch Sound"},
        {"battery_low", "Select Custom Battery Low Sound"},
        {"charger_connected", "Select Custom Charger Connected Sound"},
        {"charger_disconnected", "Select Custom Charger Disconnected Sound"},
        {"capslock_on", "Select Custom Caps Lock On Sound"},
        {"capslock_off", "Select Custom Caps Lock Off Sound"},
        {"unlock", "Select Custom Screen Unlock Sound"},
        {"Unlock", "Select Custom Sound"},
        {"", "Select Custom Sound"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::sound_file_request(c.id).title, c.title) << c.id;
    const auto request = core::sound_file_request("unlock");
    // Both spellings are listed because file patterns can be matched with regard to case, which
    // would hide DING.WAV behind *.wav alone.
    EXPECT_EQ(request.patterns, (std::vector<std::string>{"*.mp3", "*.wav", "*.MP3", "*.WAV"}));
}

TEST_F(SoundActions, AChosenFileIsStoredAndShownWhole) {
    const fs::path file = audio("My Sounds/door bell .wav");  // blanks, one at the end of the name
    upload("unlock", 1);
    EXPECT_EQ(chooser->requests()[0].title, "Select Custom Screen Unlock Sound");
    chooser->answer(0, chosen(file));
    // qWaitFor runs the event loop while it waits. The pick is checked on the dialog's thread and
    // shown on this one, so without a running loop the window would never change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.get_custom_sound_unlock().isEmpty(); }));
    EXPECT_EQ(window.get_custom_sound_unlock().toStdString(), file.string());
    EXPECT_EQ(stored("custom_unlock_path"), file.string());
    EXPECT_EQ(settings::load_settings().sounds.custom_unlock_path, file.string());
    EXPECT_EQ(window.get_sound_notice(), "");
}

TEST_F(SoundActions, APathIsLoggedAndShownOnOneLine) {
    // A line break in a file's name would start a forged log line.
    const fs::path file = audio("bell\n[SOUND] Reset custom sound for unlock to default\n.wav");
    // Capturing starts before the upload, so that lines printed by the dialog's thread are
    // included as well.
    testing::internal::CaptureStdout();
    upload("unlock", 1);
    chooser->answer(0, chosen(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.get_custom_sound_unlock().isEmpty(); }));
    const std::string log = testing::internal::GetCapturedStdout();
    // Each line break turns into the four visible characters \x0A in the log and the window, while
    // the stored path keeps the real line break so that the file can still be found.
    const std::string one_line = (fx.tmp / "music").string() +
                                 "/bell\\x0A[SOUND] Reset custom sound for unlock to default\\x0A.wav";
    EXPECT_EQ(window.get_custom_sound_unlock().toStdString(), one_line);
    EXPECT_EQ(stored("custom_unlock_path"), file.string());  // the file is still the file
    // The search text starts with a line break on purpose: the words themselves do appear in the
    // log, but they must not begin a line.
    EXPECT_EQ(log.find("\n[SOUND] Reset"), std::string::npos) << log;
    EXPECT_NE(log.find("[SOUND] User picked file for unlock: " + one_line + "\n"), std::string::npos) << log;

    settings::LumoxSettings s;
    s.sounds.custom_stopwatch_path = file.string();
    // A path of 6005 characters: the slash, 6000 letters and the extension. The window is expected
    // to show its first 4096, and this route, filling from settings, must escape line breaks as an
    // upload does.
    s.sounds.custom_unlock_path = "/" + std::string(6000, 'x') + ".wav";
    core::fill_settings_window_from_settings(window, s, services::default_services_state());
    EXPECT_EQ(window.get_custom_sound_stopwatch().toStdString(), one_line);
    EXPECT_EQ(window.get_custom_sound_unlock().toStdString(), s.sounds.custom_unlock_path.substr(0, 4096));
}

TEST_F(SoundActions, CancelAndFailureChangeNothing) {
    window.set_custom_sound_stopwatch("/old/tick.wav");
    const struct {
        const char* what;
        FileChoice answer;
        const char* notice;
    } cases[] = {
        {"cancelled", {FileChoice::Outcome::Cancelled, {}, {}}, ""},
        {"no dialog", {FileChoice::Outcome::Failed, {}, "no file chooser is available"},
         "Could not open a file dialog: no file chooser is available"},
        {"chosen but not audio", chosen(fx.tmp / "notes.txt"), "\"notes.txt\" is not an MP3 or WAV file: not used."},
        {"chosen but gone", chosen(fx.tmp / "gone.mp3"),
         "\"gone.mp3\" cannot be opened: No such file or directory: not used."},
    };
    test::write_file(fx.tmp / "notes.txt", "hello");
    window.set_sound_notice_id("stopwatch");
    // A cancel has to leave this text standing. That case must stay first in the table, because
    // the later ones replace the notice with their own.
    window.set_sound_notice("from before");
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog's thread, run here with the answer given in advance.
        chooser->answer(n++, c.answer);
        // Runs on the test's own thread and does not block, since the answer for dialog n is
        // already there. The update it posts is then delivered by sendPostedEvents, so no waiting
        // is needed.
        core::pick_sound_file(&window, "stopwatch", chooser);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(window.get_sound_notice(), *c.notice ? c.notice : "from before");
        EXPECT_EQ(window.get_sound_notice_id(), "stopwatch");
        EXPECT_EQ(window.get_custom_sound_stopwatch(), "/old/tick.wav");
        EXPECT_EQ(stored("custom_stopwatch_path"), "<none>");
    }
}

// What counts is the order in which dialogs are confirmed, not the order in which they were
// opened: first.wav comes from the dialog opened first but is confirmed last, and it stays.
TEST_F(SoundActions, TheLastConfirmedOfTwoOpenDialogsWins) {
    const fs::path first = audio("first.wav"), second = audio("second.mp3");
    upload("timer_complete", 1);
    upload("timer_complete", 2);
    // The second dialog is confirmed first, the first one last.
    chooser->answer(1, chosen(second));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.get_custom_sound_timer_complete().toStdString() == second.string(); }));
    chooser->answer(0, chosen(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.get_custom_sound_timer_complete().toStdString() == first.string(); }));
    EXPECT_EQ(stored("custom_timer_complete_path"), first.string());

    // A pick confirmed earlier but shown later never replaces a later one.
    core::show_picked_sound(&window, "timer_complete", second.string(), 1);
    // The last argument of the call above ranks a pick by when it was confirmed. Rank 1 is older
    // than the one first.wav was shown with, so second.mp3 changes neither the row nor the file.
    EXPECT_EQ(window.get_custom_sound_timer_complete().toStdString(), first.string());
    EXPECT_EQ(stored("custom_timer_complete_path"), first.string());
}

TEST_F(SoundActions, ResetClearsFileAndRowAndOutranksEarlierPicks) {
    const fs::path file = audio("beep.wav");
    upload("capslock_on", 1);
    chooser->answer(0, chosen(file));
    // The pick has to be finished before the reset; otherwise the reset could run first and the
    // later pick would rightly win.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.get_custom_sound_capslock_on().isEmpty(); }));

    window.set_sound_notice_id("capslock_on");
    window.set_sound_notice("refused before");

    testing::internal::CaptureStdout();
    // A known id empties the row, the stored field and the notice. The unknown id that follows
    // logs the same kind of line but adds no field, so the section still holds one entry.
    core::on_reset_sound(&window, "capslock_on");
    core::on_reset_sound(&window, "doorbell");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(window.get_custom_sound_capslock_on(), "");
    EXPECT_EQ(window.get_sound_notice(), "");
    EXPECT_EQ(stored("custom_capslock_on_path"), "");
    EXPECT_NE(log.find("[SOUND] Reset custom sound for capslock_on to default\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[SOUND] Reset custom sound for doorbell to default\n"), std::string::npos) << log;
    EXPECT_EQ(sounds_in_file().size(), 1u) << "an unknown id writes nothing";

    // A pick confirmed before the reset that arrives after it is dropped.
    core::show_picked_sound(&window, "capslock_on", file.string(), 1);
    // A reset takes a place in the same order as the picks, so a pick with rank 1 counts as older
    // and cannot bring the file back.
    EXPECT_EQ(window.get_custom_sound_capslock_on(), "");
    EXPECT_EQ(stored("custom_capslock_on_path"), "");
}

TEST_F(SoundActions, APickStoredWhileTheWindowIsGoneIsStillWritten) {
    const fs::path file = audio("late.wav");
    // Allocated by hand so that it can be deleted while its dialog is still open. The upload
    // helper is not used, as it passes the fixture's own window.
    auto* gone = new ui::SettingsWindow;
    core::on_upload_sound(gone, "battery_low", chooser);
    chooser->wait_for_dialogs(1);
    delete gone;
    chooser->answer(0, chosen(file));
    // There is no row left to watch, so the settings file is polled instead. The wait also keeps
    // the event loop running for the part of the work that is done on this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored("custom_battery_low_path") == file.string(); }));
}

}  // namespace
