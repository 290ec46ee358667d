#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "platform/sound_output.h"

class QObject;
class QThread;

namespace lumox::platform {

// Qt Multimedia: QSoundEffect for wave files, QMediaPlayer with a QAudioOutput
// for MP3 files. Every call is handed to the players' own thread, started by
// the first sound, whose event loop their back ends run on: setting up the
// back end (its plugin, the sound server's connection) and playing hold up
// neither the caller nor the UI thread. Each sound logs
// its outcome once:
//   "[SOUND] PlaySoundW on path: P, result: 1" (played) or "... 0" (failed);
//   "[SOUND] mciSendStringW open path: P, result: N" (0 when the file opened)
//   and, after a successful open, "[SOUND] mciSendStringW play result: N".
// Without any audio output a sound fails: "result: 0" for a wave file at
// once, open "result: 266" (no driver) for an MP3 file that opens.
class QtSoundOutput : public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    void play_wav(const std::string& path) override;
    void play_mp3(const std::string& path) override;

    struct Players;

private:
    // Runs task on the players' thread, starting it the first time.
    void on_players_thread(std::function<void()> task);

    std::shared_ptr<Players> players_;
    std::once_flag started_;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;  // lives on thread_
};

}  // namespace lumox::platform
