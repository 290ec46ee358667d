#pragma once
// The questions a lyrics lookup asks the lyrics service: cleaned titles and
// artists, and the list of exact-match and search addresses tried at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumox::services {

// The public lyrics service. LUMOX_LYRICS_URL replaces it (tests point it at
// a fake server on 127.0.0.1).
inline constexpr std::string_view kDefaultLyricsBase = "https://lrclib.net";
std::string lyrics_base_address();

inline constexpr std::size_t kMaxLyricsCandidates = 12;

// Strips what players and video sites add to titles and artists: bracketed
// and parenthesised parts (notes such as "Official Video" first), words such
// as "official", "lyrics", "remastered", "hd", a featuring credit and a
// trailing " - Topic" up to the end; runs of white space become one space
// and the ends are trimmed. Letter case and word boundaries follow Unicode.
std::string clean_lyrics_query(std::string_view text);

// Percent-encoding of one query value: the UTF-8 bytes, with A-Z, a-z, 0-9
// and "-._~" kept and every other byte as "%XX" (upper-case hex digits).
std::string url_encode_component(std::string_view text);

// <base>/api/get?track_name=<track>&artist_name=<artist>
std::string lyrics_exact_address(std::string_view base, std::string_view track, std::string_view artist);
// <base>/api/search?q=<query>
std::string lyrics_search_address(std::string_view base, std::string_view query);

// The addresses to ask for a track, in order, without repeats (1 to 12):
// the exact match with the cleaned title and artist (both non-empty), the
// exact match as played (when cleaning changed either), the search of the
// cleaned title and artist (both non-empty), the search as played, then for
// each separator " - ", " – ", " — ", " | " found in the title: the title's
// first two parts taken as artist and track, asked as exact match and
// search.
std::vector<std::string> lyrics_candidate_addresses(std::string_view base, std::string_view title,
                                                    std::string_view artist);

}  // namespace lumox::services
