#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sound_output.h"
#include "util/serial_worker.h"

namespace lumox::platform {

// The program's sound output: the Qt Multimedia players of the sound module
// (sound_module.h), looked for in `folders` and loaded by the first sound on
// a thread of its own. Every sound goes to that thread, in order, and from
// there to the players, so neither the caller nor the UI thread waits while
// the module loads. A module that cannot be loaded is logged once on
// standard error ("[SOUND-ERROR] ..."), and every sound fails as without an
// audio output: "[SOUND] PlaySoundW on path: P, result: 0" for a wave file,
// "[SOUND] mciSendStringW open path: P, result: 266" for an MP3 file.
class ModuleSoundOutput : public SoundOutput {
public:
    explicit ModuleSoundOutput(std::vector<std::filesystem::path> folders);
    ~ModuleSoundOutput() override;

    void play_wav(const std::string& path) override;
    void play_mp3(const std::string& path) override;

    struct Loaded;

private:
    // Hands the sound to the worker, which plays it through the module's
    // output, or logs it as failed when there is none or too many wait.
    void play(const std::string& path, void (SoundOutput::*through)(const std::string&),
              void (*failed)(const std::string&));

    std::shared_ptr<Loaded> loaded_;
    SerialWorker worker_;  // after loaded_: stopped before it goes
};

}  // namespace lumox::platform
