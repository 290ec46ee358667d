#pragma once
#include <memory>

#include "platform/sound_output.h"

namespace lumox::platform {

// Qt Multimedia: QSoundEffect for wave files, QMediaPlayer with a QAudioOutput
// for MP3 files. Every call is handed to the UI thread, where the players live
// (their backends need that thread's event loop); nothing there waits for the
// audio, so neither the caller nor the UI thread is held up. Each sound logs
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
    std::shared_ptr<Players> players_;
};

}  // namespace lumox::platform
