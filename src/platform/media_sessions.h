#pragma once
// The media sessions that other programs publish (music players, browser
// tabs): the current one with what it reports, and the transport commands.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace lumox::platform {

// A handle on one player's session. Commands sent through a handle whose
// player has gone do nothing.
struct MediaSessionId {
    std::string id;
    bool operator==(const MediaSessionId&) const = default;
};

// What the current session reports. Texts are UTF-8, exactly as the player
// gave them (not trimmed).
struct MediaSessionState {
    MediaSessionId session;
    std::string app_id;    // the owning application, e.g. its desktop entry "mpv"
    std::string app_name;  // its name as it calls itself, e.g. "mpv Media Player"
    std::string title;
    std::string artist;
    std::string album;
    std::string art_url;   // the player's cover art address, empty when none
    double position = 0;   // seconds, as the player last reported it
    double duration = 0;   // seconds; 0 when the length is unknown
    double rate = 1;       // how fast the position moves while playing
    bool playing = false;  // the playback status is "playing"
    bool operator==(const MediaSessionState&) const = default;
};

class MediaSessions {
public:
    virtual ~MediaSessions() = default;
    // False when the session manager cannot be reached at all.
    virtual bool available() = 0;
    // The current session, none when no player publishes one.
    virtual std::optional<MediaSessionState> current() = 0;
    // Transport commands. Each waits about a second at most for the player
    // and reports nothing: a failed command simply has no effect.
    virtual void play_pause(const MediaSessionId& session) = 0;
    virtual void next(const MediaSessionId& session) = 0;
    virtual void previous(const MediaSessionId& session) = 0;
    // Moves the position by offset_seconds (negative: back). The request is
    // not clamped; the player decides what an out-of-range one means.
    virtual void seek_by(const MediaSessionId& session, double offset_seconds) = 0;

    // Waits until a player comes or goes or reports a change (its track,
    // its playback state, a seek), wake() is called or `longest` has
    // passed; answers whether a change was reported. A backend that is not
    // told of changes waits at most change_poll_ms, so that its caller
    // polls it that often.
    virtual bool wait_for_change(std::chrono::milliseconds longest) {
        std::this_thread::sleep_for(std::min(longest, std::chrono::milliseconds(change_poll_ms)));
        return false;
    }
    // Ends a running wait_for_change at once.
    virtual void wake() {}
    static constexpr int change_poll_ms = 500;
};

}  // namespace lumox::platform
