#pragma once
// What the program and its sound module (lumox_sound.so, src/modules/sound:
// the Qt Multimedia players) share. The module is loaded by the first sound,
// so the start does not load Qt Multimedia and the audio and codec libraries
// behind it.
#include <string_view>

#include "platform/sound_output.h"

namespace lumox::platform {

// What the module uses of the program: its log, so that the players' lines go
// through the program's one log.
struct SoundModuleHost {
    void (*log_line)(std::string_view line) = nullptr;
};

// The module's file and its entry: `SoundOutput* lumox_sound_output(int
// interface_version, const SoundModuleHost* host)`, a new output that the
// caller owns, or null when the module was built for another version of
// this header.
inline constexpr const char* kSoundModuleFile = "lumox_sound.so";
inline constexpr const char* kSoundModuleEntry = "lumox_sound_output";
inline constexpr int kSoundInterfaceVersion = 2;
using SoundModuleEntry = SoundOutput* (*)(int interface_version, const SoundModuleHost* host);

}  // namespace lumox::platform
