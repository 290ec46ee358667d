/*
 * Polls read a session state set by the test, while commands become text lines kept in order of
 * arrival. A command leaves the scripted state alone: after play_pause, current() gives the same
 * answer until set_current or set_available changes it. One mutex guards script, record and
 * counter, so a test can change the script while another thread polls.
 */
#pragma once
// Media sessions scripted by the test; every command is recorded.
#include <mutex>
#include <string>
#include <vector>

#include "platform/media_sessions.h"

namespace lumox::platform {

class FakeMediaSessions : public MediaSessions {
public:
    // Script: what the next polls see.
    void set_available(bool value) {
        std::lock_guard lock(mutex_);
        available_ = value;
    }
    void set_current(std::optional<MediaSessionState> state) {
        std::lock_guard lock(mutex_);
        current_ = std::move(state);
    }
    // Commands received, as "play_pause <session>", "next <session>",
    // "previous <session>", "seek_by <session> <seconds>".
    std::vector<std::string> commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    int current_calls() const {
        std::lock_guard lock(mutex_);
        return current_calls_;
    }

    bool available() override {
        std::lock_guard lock(mutex_);
        return available_;
    }
    std::optional<MediaSessionState> current() override {
        std::lock_guard lock(mutex_);
        // Counted before the availability check, so polls made while unavailable count too.
        ++current_calls_;
        // The stored session survives this and shows again after set_available(true).
        if (!available_) return std::nullopt;
        return current_;
    }
    void play_pause(const MediaSessionId& s) override { record("play_pause " + s.id); }
    void next(const MediaSessionId& s) override { record("next " + s.id); }
    void previous(const MediaSessionId& s) override { record("previous " + s.id); }
    void seek_by(const MediaSessionId& s, double offset) override {
        // The cast cuts toward zero: an offset of -10.7 for session "a" is recorded as "seek_by a
        // -10".
        record("seek_by " + s.id + " " + std::to_string(static_cast<long long>(offset)));
    }

private:
    void record(std::string line) {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    bool available_ = true;
    std::optional<MediaSessionState> current_;
    std::vector<std::string> commands_;
    int current_calls_ = 0;
};

}  // namespace lumox::platform
