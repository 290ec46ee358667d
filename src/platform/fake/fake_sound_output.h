/*
 * Both play methods pass through record, which stores kind and path as one entry under the mutex;
 * no file is opened, so the paths need not exist.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound_output.h"

namespace lumox::platform {

// Records what would have been played, in order.
class FakeSoundOutput : public SoundOutput {
public:
    struct Played {
        std::string kind;  // "wav" or "mp3"
        std::string path;
        // Lets a whole list from played() be compared with an expected one.
        bool operator==(const Played&) const = default;
    };

    void play_wav(const std::string& path) override { record("wav", path); }
    void play_mp3(const std::string& path) override { record("mp3", path); }

    std::vector<Played> played() const {
        std::lock_guard lock(mutex_);
        return played_;
    }
    // Forgets earlier entries, so the next played() holds only what came after.
    void clear() {
        std::lock_guard lock(mutex_);
        played_.clear();
    }

private:
    void record(const char* kind, const std::string& path) {
        std::lock_guard lock(mutex_);
        played_.push_back({kind, path});
    }
    mutable std::mutex mutex_;
    std::vector<Played> played_;
};

}  // namespace lumox::platform
