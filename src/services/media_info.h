#pragma once
// The now-playing section of the services state, written by the media poll.
#include <memory>
#include <string>

class QImage;

namespace lumox::services {

struct MediaInfo {
    std::string title;
    std::string artist;
    std::string album;
    std::string app_id;     // the application that owns the media session
    std::string app_name;   // that application's name as it calls itself; may be empty
    std::string icon_path;  // source application's icon file; empty when none
    std::string art_path;   // album-art image file; empty when none
    // That file decoded, by the media worker (the UI thread decodes no
    // picture); null without art or when the file cannot be read. The same
    // picture while the file stays as it is.
    std::shared_ptr<const QImage> art_image;
    double position = 0;    // seconds, as last reported by the player
    double duration = 0;    // seconds (the end of the session's timeline)
    double rate = 1;        // how fast the position moves while playing
    double read_at = 0;     // media_clock_seconds() when position was read; 0: unknown
    bool playing = false;

    bool operator==(const MediaInfo&) const = default;
};

}  // namespace lumox::services
