// The Qt backends of sound output and screen capture, on this machine. The
// sound players are the program's sound module from the build folder, loaded
// as the program loads it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QScreen>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/linux/qt_screen_capture.h"
#include "platform/linux/module_sound_output.h"
#include "support/temp_dir.h"

namespace {
using lumox::platform::ModuleSoundOutput;

// Standard output goes to a file while this lives: the players log from their
// own thread at any moment, so it is not switched back and forth.
class CapturedStdout {
public:
    explicit CapturedStdout(const std::filesystem::path& file) : file_(file) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~CapturedStdout() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // Runs the event loop (or, with spin_ui false, only waits) until what was
    // written holds needle; answers all that was written.
    std::string wait_for(const std::string& needle, int limit_ms, bool spin_ui = true) const {
        QElapsedTimer timer;
        timer.start();
        std::string out;
        while (true) {
            if (spin_ui) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            else QThread::msleep(20);
            std::fflush(stdout);
            std::ifstream in(file_);
            out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (out.find(needle) != std::string::npos || timer.elapsed() >= limit_ms) return out;
        }
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

TEST(QtSoundOutput, MissingFilesAreLoggedAsFailures) {
    lumox::test::TempDir tmp;
    CapturedStdout out(tmp / "out.log");
    ModuleSoundOutput output({LUMOX_BINARY_DIR});
    const std::string wav = (tmp / "gone.wav").string();
    output.play_wav(wav);
    const std::string wav_log = out.wait_for("PlaySoundW", 5000);
    EXPECT_NE(wav_log.find("[SOUND] PlaySoundW on path: " + wav + ", result: 0\n"), std::string::npos) << wav_log;

    const std::string mp3 = (tmp / "gone.mp3").string();
    output.play_mp3(mp3);
    const std::string mp3_log = out.wait_for("mciSendStringW open", 5000);
    EXPECT_NE(mp3_log.find("[SOUND] mciSendStringW open path: " + mp3 + ", result: 275\n"), std::string::npos)
        << mp3_log;
    EXPECT_EQ(mp3_log.find("play result"), std::string::npos) << "no play after a failed open";
}

// The players set up Qt Multimedia's back end (its plugin, the sound server's
// connection) and play on a thread of their own: a UI thread that is busy, or
// a sound server that is slow to answer, holds nothing up.
TEST(QtSoundOutput, SoundsPlayWhileTheUiThreadIsBusy) {
    lumox::test::TempDir tmp;
    CapturedStdout out(tmp / "out.log");
    ModuleSoundOutput output({LUMOX_BINARY_DIR});
    const std::string click = std::string(LUMOX_SOURCE_DIR) + "/ui/assets/sounds/click_003.wav";
    const std::string gone = (tmp / "gone.mp3").string();
    output.play_wav(click);
    output.play_mp3(gone);
    const std::string log = out.wait_for("mciSendStringW open", 10000, /*spin_ui=*/false);
    EXPECT_NE(log.find("[SOUND] PlaySoundW on path: " + click), std::string::npos) << log;
    EXPECT_NE(log.find("[SOUND] mciSendStringW open path: " + gone + ", result: 275\n"), std::string::npos) << log;
}

// A wave file and an MP3 file (a wave file under an .mp3 name: the MP3
// player goes by content) that both open. With an audio output they play to
// the end. Without one (no sound card, no sound server) the players would
// take them and never say what became of them: they are logged as failed.
TEST(QtSoundOutput, BuiltInSoundsReportWhatBecameOfThem) {
    const bool audible = !QMediaDevices::audioOutputs().isEmpty();
    lumox::test::TempDir tmp;
    CapturedStdout out(tmp / "out.log");
    ModuleSoundOutput output({LUMOX_BINARY_DIR});
    const std::string click = std::string(LUMOX_SOURCE_DIR) + "/ui/assets/sounds/click_003.wav";
    output.play_wav(click);
    const std::string log = out.wait_for("PlaySoundW", 5000);
    EXPECT_NE(log.find("[SOUND] PlaySoundW on path: " + click + ", result: " + (audible ? "1" : "0") + "\n"),
              std::string::npos)
        << log;

    const std::string as_mp3 = (tmp / "chime.mp3").string();
    std::filesystem::copy_file(std::string(LUMOX_SOURCE_DIR) + "/ui/assets/sounds/confirmation_004.wav", as_mp3);
    output.play_mp3(as_mp3);
    const std::string mp3_log = out.wait_for(audible ? "play result" : "mciSendStringW open", 5000);
    const std::string expected = audible ? "[SOUND] mciSendStringW open path: " + as_mp3 + ", result: 0\n"
                                           "[SOUND] mciSendStringW play result: 0\n"
                                         : "[SOUND] mciSendStringW open path: " + as_mp3 + ", result: 266\n";
    EXPECT_NE(mp3_log.find(expected), std::string::npos) << mp3_log;
    if (!audible) {
        EXPECT_EQ(mp3_log.find("play result"), std::string::npos) << "nothing is played without an output";
    }
}

TEST(QtScreenCapture, FirstScreenAtItsFullSize) {
    QScreen* screen = QGuiApplication::screens().value(0);
    ASSERT_NE(screen, nullptr);
    auto picture = lumox::platform::QtScreenCapture().grab_first_screen();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_EQ(picture->format(), QImage::Format_RGBA8888);
}

}  // namespace
