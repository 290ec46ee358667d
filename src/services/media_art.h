#pragma once
// The two pictures of the now-playing views, as files in the private cache
// folder: the current track's cover art and the playing application's icon.
#include <string>

namespace lumox::services {

// The cover art file's name in the cache folder.
inline constexpr const char* media_art_file_name = "lumox_media_art.png";
// Cover pictures larger than this are not copied.
inline constexpr std::size_t max_art_bytes = 16 * 1024 * 1024;

// Copies the picture behind a player's art address into file_name in the
// cache folder and returns the file's full path; empty when there is none.
// Only local pictures (file:// addresses of regular files up to
// max_art_bytes) are taken: a remote address would make the machine fetch
// whatever a track's tags point at. The copy is rewritten only when the
// source picture changed, and readers never see a half-written file.
std::string save_art_to_file(const std::string& art_url, const std::string& file_name);

// The path of the application's icon file ("lumox_source_icon_" + SHA-256 of
// the trimmed id + ".png" in the cache folder), written on first need from
// the application's icon; empty when the application has none. An id whose
// icon was not found is not looked up again while the program runs.
std::string source_icon_for_app(const std::string& app_id);

// The icon file name for an id: ids that differ only in surrounding white
// space share one file.
std::string source_icon_file_name(const std::string& app_id);

}  // namespace lumox::services
