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
#include <filesystem>
#include <string>

#include "platform/linux/qt_screen_capture.h"
#include "platform/linux/module_sound_output.h"
#include "support/temp_dir.h"

namespace {
using lumox::platform::ModuleSoundOutput;

// Runs the event loop until the captured output holds a line with needle.
std::string run_until_logged(const std::string& needle, int limit_ms) {
    testing::internal::CaptureStdout();
    std::string out;
    QElapsedTimer timer;
    timer.start();
    fflush(stdout);
    while (timer.elapsed() < limit_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // GetCapturedStdout ends the capture; peek by restarting it.
        out += testing::internal::GetCapturedStdout();
        if (out.find(needle) != std::string::npos) return out;
        testing::internal::CaptureStdout();
    }
    out += testing::internal::GetCapturedStdout();
    return out;
}

TEST(QtSoundOutput, MissingFilesAreLoggedAsFailures) {
    lumox::test::TempDir tmp;
    ModuleSoundOutput output({LUMOX_BINARY_DIR});
    const std::string wav = (tmp / "gone.wav").string();
    output.play_wav(wav);
    const std::string wav_log = run_until_logged("PlaySoundW", 5000);
    EXPECT_NE(wav_log.find("[SOUND] PlaySoundW on path: " + wav + ", result: 0\n"), std::string::npos) << wav_log;

    const std::string mp3 = (tmp / "gone.mp3").string();
    output.play_mp3(mp3);
    const std::string mp3_log = run_until_logged("mciSendStringW open", 5000);
    EXPECT_NE(mp3_log.find("[SOUND] mciSendStringW open path: " + mp3 + ", result: 275\n"), std::string::npos)
        << mp3_log;
    EXPECT_EQ(mp3_log.find("play result"), std::string::npos) << "no play after a failed open";
}

// A wave file and an MP3 file (a wave file under an .mp3 name: the MP3
// player goes by content) that both open. With an audio output they play to
// the end. Without one (no sound card, no sound server) the players would
// take them and never say what became of them: they are logged as failed.
TEST(QtSoundOutput, BuiltInSoundsReportWhatBecameOfThem) {
    const bool audible = !QMediaDevices::audioOutputs().isEmpty();
    ModuleSoundOutput output({LUMOX_BINARY_DIR});
    const std::string click = std::string(LUMOX_SOURCE_DIR) + "/ui/assets/sounds/click_003.wav";
    output.play_wav(click);
    const std::string log = run_until_logged("PlaySoundW", 5000);
    EXPECT_NE(log.find("[SOUND] PlaySoundW on path: " + click + ", result: " + (audible ? "1" : "0") + "\n"),
              std::string::npos)
        << log;

    lumox::test::TempDir tmp;
    const std::string as_mp3 = (tmp / "chime.mp3").string();
    std::filesystem::copy_file(std::string(LUMOX_SOURCE_DIR) + "/ui/assets/sounds/confirmation_004.wav", as_mp3);
    output.play_mp3(as_mp3);
    const std::string mp3_log = run_until_logged(audible ? "play result" : "mciSendStringW open", 5000);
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
