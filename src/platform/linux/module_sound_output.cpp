#include "platform/linux/module_sound_output.h"

#include <QByteArray>
#include <QtGlobal>
#include <string>
#include <utility>

#include "platform/modules.h"
#include "platform/sound_module.h"
#include "util/log.h"

namespace lumox::platform {

// The module's output, made on the worker thread by the first sound and
// touched only there.
struct ModuleSoundOutput::Loaded {
    std::vector<std::filesystem::path> folders;
    bool tried = false;
    std::unique_ptr<SoundOutput> output;

    SoundOutput* get() {
        if (tried) return output.get();
        tried = true;
        static const SoundModuleHost host{&log_line};
        const ModuleEntry entry = open_module(kSoundModuleFile, kSoundModuleEntry, folders);
        std::string error = entry.error;
        if (entry.function) {
            output.reset(reinterpret_cast<SoundModuleEntry>(entry.function)(kSoundInterfaceVersion, &host));
            if (!output) error = std::string(kSoundModuleFile) + " was built for another version of Lumox";
        }
        if (!output) log_error("[SOUND-ERROR] The sound players could not be loaded: " + error);
        return output.get();
    }
};

namespace {

// The lines of a sound that cannot play, as the players write them for a
// machine without an audio output.
void log_wav_failed(const std::string& path) {
    log_line("[SOUND] PlaySoundW on path: " + path + ", result: 0");
}
void log_mp3_failed(const std::string& path) {
    log_line("[SOUND] mciSendStringW open path: " + path + ", result: 266");
}

// Sounds come one at a time from the sound file worker; more than this many
// waiting means the module has hung loading.
constexpr std::size_t kMostWaitingSounds = 64;

}  // namespace

ModuleSoundOutput::ModuleSoundOutput(std::vector<std::filesystem::path> folders)
    : loaded_(std::make_shared<Loaded>()) {
    loaded_->folders = std::move(folders);
    // Qt's GStreamer back end crashes when the GStreamer plugins it needs are
    // missing, which they are on a minimal system; the FFmpeg back end comes
    // with Qt Multimedia itself. Set here, while the program starts, not by
    // the module on its worker thread while other threads read the
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

ModuleSoundOutput::~ModuleSoundOutput() = default;

void ModuleSoundOutput::play(const std::string& path, void (SoundOutput::*through)(const std::string&),
                             void (*failed)(const std::string&)) {
    const bool queued = worker_.post(
        [loaded = loaded_, path, through, failed] {
            if (SoundOutput* output = loaded->get()) (output->*through)(path);
            else failed(path);
        },
        kMostWaitingSounds);
    if (!queued) failed(path);
}

void ModuleSoundOutput::play_wav(const std::string& path) { play(path, &SoundOutput::play_wav, &log_wav_failed); }

void ModuleSoundOutput::play_mp3(const std::string& path) { play(path, &SoundOutput::play_mp3, &log_mp3_failed); }

}  // namespace lumox::platform
