#pragma once
// Plays one sound file without making the caller wait. Wave files and MP3
// files have a slot each: a newer wave sound replaces the wave sound that is
// still playing, a newer MP3 sound closes the MP3 sound before it; a wave and
// an MP3 sound may play at the same time. Results are only logged.
#include <string>

namespace lumox::platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Both return at once; playback goes on elsewhere.
    virtual void play_wav(const std::string& path) = 0;
    virtual void play_mp3(const std::string& path) = 0;
};

}  // namespace lumox::platform
