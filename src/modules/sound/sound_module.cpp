// lumox_sound.so's entry. The players log through the program that loaded
// the module.
#include <utility>

#include "modules/sound/qt_sound_output.h"
#include "platform/sound_module.h"
#include "util/log.h"

namespace {
// Set by the entry before the first output exists; read by the outputs.
lumox::platform::SoundModuleHost host;
}  // namespace

namespace lumox {

void log_line(std::string_view line) {
    if (host.log_line) host.log_line(line);
}

}  // namespace lumox

extern "C" __attribute__((visibility("default"))) lumox::platform::SoundOutput* lumox_sound_output(
    int interface_version, const lumox::platform::SoundModuleHost* program) {
    if (interface_version != lumox::platform::kSoundInterfaceVersion || !program || !program->log_line)
        return nullptr;
    host = *program;
    return new lumox::platform::QtSoundOutput;
}
