#pragma once
// The lyrics lookup: for one track it asks the lyrics service every
// candidate address at once (at most twelve transfers, on the lookup's own
// worker thread), keeps the best answer as timed lines and stores it in the
// lyrics cache under the track's key.
//
// Only a definite answer is cached: lines, or "no lyrics" when every
// question was answered (a 404, or a readable answer without lines). A
// network failure, a time-out, a server error or an unreadable answer
// leaves the track uncached; it is asked again after a pause that doubles
// with each failure (30 s up to 15 min), so a machine that is offline does
// not keep a failure for the whole run, nor hammer the service.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "services/lyrics_lines.h"
#include "services/lyrics_reply.h"

namespace lumox::services {

using LyricsClock = std::chrono::steady_clock;

// The process's lyrics: lines by track key, and the lookups under way.
// Two mutexes: the lookup's final store takes the map's and, inside it, the
// pending one; everyone else takes one at a time.
struct LyricsCache {
    struct Retry {
        LyricsClock::time_point not_before;
        int failures = 0;
    };
    std::mutex map_mutex;
    std::unordered_map<std::string, LyricLines> lines;  // an empty list: the service has none
    std::mutex pending_mutex;
    std::unordered_set<std::string> pending;            // lookups running
    std::unordered_map<std::string, Retry> retry;       // failed lookups, asked again from not_before
};

// The pause after the n-th failure in a row (n from 1).
std::chrono::seconds lyrics_retry_pause(int failures);

// One request's limits: the whole transfer's time, the body's size.
struct LyricsFetchLimits {
    std::chrono::milliseconds timeout{10000};
    std::size_t max_body_bytes = 4u * 1024u * 1024u;
    std::string extra_ca_file;  // tests: the authorities of a local TLS fake
};

enum class CandidateStatus {
    Lines,    // the answer offered lines
    NoLines,  // a definite "none": 404, or a readable answer without lines
    Failed,   // no definite answer: network, time-out, other status, unreadable body
};

struct CandidateOutcome {
    std::string address;
    CandidateStatus status = CandidateStatus::Failed;
    std::optional<LyricsCandidate> candidate;  // with Lines
};

// Asks every address at once and returns one outcome per address, in the
// order the answers arrived. Blocks until the last transfer ends (each has
// the limits' time-out).
std::vector<CandidateOutcome> fetch_lyrics_candidates(const std::vector<std::string>& addresses,
                                                      std::string_view title, const LyricsFetchLimits& limits);

enum class LookupStatus { Found, NoLyrics, Failed };

struct LyricsLookupResult {
    LookupStatus status = LookupStatus::Failed;
    LyricLines lines;  // with Found
};

// The choice among the outcomes (in arrival order): the first lines not
// marked as a translation, else the first marked ones; with no lines at all
// NoLyrics when every outcome was definite, else Failed.
LyricsLookupResult choose_lyrics(const std::vector<CandidateOutcome>& outcomes);

// A whole lookup: the candidates of the title and artist at `base`, their
// answers and the choice.
LyricsLookupResult look_up_lyrics(std::string_view base, std::string_view title, std::string_view artist,
                                  const LyricsFetchLimits& limits = {});

// Stores a lookup's end for `key`: Found and NoLyrics go into the map (and
// the key's failures are forgotten), Failed schedules the next try from
// `now`; the key is no longer pending either way.
void store_lyrics_result(LyricsCache& cache, const std::string& key, LyricsLookupResult result,
                         LyricsClock::time_point now);

struct LyricsRequest {
    std::string title;   // as played
    std::string artist;  // as played
    std::string key;     // the cache key
    std::shared_ptr<LyricsCache> cache;
};

// The lookup's thread body: look_up_lyrics at lyrics_base_address(), then
// store_lyrics_result. Logs with "[LYRICS-DEBUG]".
void fetch_lyrics(const LyricsRequest& request);

// Starts fetch_lyrics on a detached worker thread; false (and logged) when
// no thread could be started.
bool start_lyrics_lookup(LyricsRequest request);

}  // namespace lumox::services
