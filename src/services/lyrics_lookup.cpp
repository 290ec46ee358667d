/*
 * Runs one track's lookup from candidate addresses to cache entry on a detached thread.
 * fetch_lyrics_candidates turns each address into one outcome, choose_lyrics reduces the outcomes
 * to a single result, and store_lyrics_result either caches it or schedules a retry. The
 * distinction carried all the way through is between a definite "none", which may be cached, and a
 * failure, which must not be. The cache is touched only in the last step, so no lock is held while
 * the network is in use.
 */
#include "services/lyrics_lookup.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "services/http_transport.h"
#include "services/lyrics_query.h"
#include "util/log.h"

namespace lumox::services {
namespace {

// The service asks clients for nothing in particular; this one is what
// browsers send, which proxies and filters let through.
constexpr const char* kLyricsUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";

constexpr std::chrono::seconds kFirstRetryPause{30};
constexpr std::chrono::seconds kLongestRetryPause{15 * 60};

// Logs the reason here because the outcome itself carries only the status.
CandidateOutcome failed(const std::string& address, const std::string& why) {
    log_line("[LYRICS-DEBUG] Fetch failed: " + why);
    return {address, CandidateStatus::Failed, std::nullopt};
}

std::string byte_count_text(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

// What one finished transfer tells.
CandidateOutcome outcome_of(const std::string& address, HttpOutcome& o, std::string_view title,
                            const LyricsFetchLimits& limits) {
    // Tested before completion, so that an oversized body is logged with the size limit rather
    // than with the transfer's own error.
    if (o.too_large) return failed(address, "response body larger than " + byte_count_text(limits.max_body_bytes));
    if (!o.completed) return failed(address, o.error);
    // Handled apart from the other statuses because it is an answer: it lets the track be cached
    // as having no lyrics, while a 500 or an unfollowed 301 below counts as a failure and leads to
    // a retry.
    if (o.status == 404) {
        log_line("[LYRICS-DEBUG] Service has no lyrics at '" + address + "' (HTTP status 404)");
        return {address, CandidateStatus::NoLines, std::nullopt};
    }
    if (o.status < 200 || o.status > 299) return failed(address, "HTTP status " + std::to_string(o.status));
    log_line("[LYRICS-DEBUG] Fetch succeeded. JSON length: " + std::to_string(o.body.size()));
    LyricsReply reply = read_lyrics_reply(o.body, title, address);
    if (!reply.readable) return {address, CandidateStatus::Failed, std::nullopt};
    if (!reply.candidate) return {address, CandidateStatus::NoLines, std::nullopt};
    return {address, CandidateStatus::Lines, std::move(reply.candidate)};
}

HttpTransfer lyrics_transfer(const std::string& address, const LyricsFetchLimits& limits) {
    HttpTransfer t;
    t.url = address;
    t.timeout = limits.timeout;
    t.max_bytes = limits.max_body_bytes;
    t.extra_ca_file = limits.extra_ca_file;
    t.user_agent = kLyricsUserAgent;
    t.any_encoding = true;
    return t;
}

}  // namespace

// Failures 1 to 5 give 30, 60, 120, 240 and 480 seconds. The sixth doubles to 960 and is cut to
// 900. The loop stops once the limit is reached, so a long run of failures cannot overflow the
// pause.
std::chrono::seconds lyrics_retry_pause(int failures) {
    std::chrono::seconds pause = kFirstRetryPause;
    for (int i = 1; i < failures && pause < kLongestRetryPause; ++i) pause *= 2;
    return std::min(pause, kLongestRetryPause);
}

std::vector<CandidateOutcome> fetch_lyrics_candidates(const std::vector<std::string>& addresses,
                                                      std::string_view title, const LyricsFetchLimits& limits) {
    std::vector<CandidateOutcome> outcomes;
    const HttpClient client = http_client();
    std::vector<HttpTransfer> transfers;
    for (const std::string& address : addresses) {
        log_line("[LYRICS-DEBUG] Fetching URL: '" + address + "'");
        // Every address still gets a failed outcome when there is no client. An empty list would
        // read as a definite "no lyrics" in choose_lyrics and be cached.
        if (!client.transport) outcomes.push_back(failed(address, no_http_client_text(client.error)));
        // Pushed in the order of the addresses, so an outcome's index serves for both lists.
        transfers.push_back(lyrics_transfer(address, limits));
    }
    if (!client.transport || transfers.empty()) return outcomes;
    std::vector<bool> answered(transfers.size(), false);
    for (HttpOutcome& o : client.transport->perform(transfers)) {
        // Skips an index out of range and a second report for the same transfer, which keeps it to
        // one outcome per address.
        if (o.index >= transfers.size() || answered[o.index]) continue;
        answered[o.index] = true;
        outcomes.push_back(outcome_of(addresses[o.index], o, title, limits));
    }
    // Transfers the client gave up on without a word count as failed.
    for (std::size_t i = 0; i < transfers.size(); ++i)
        if (!answered[i]) outcomes.push_back(failed(addresses[i], "the transfer did not finish"));
    return outcomes;
}

LyricsLookupResult choose_lyrics(const std::vector<CandidateOutcome>& outcomes) {
    const CandidateOutcome* chosen = nullptr;
    // Stays true for an empty list, so a track without candidate addresses ends as NoLyrics, not
    // as Failed.
    bool definite = true;
    for (const CandidateOutcome& o : outcomes) {
        if (o.status == CandidateStatus::Failed) definite = false;
        if (o.status != CandidateStatus::Lines || !o.candidate) continue;
        log_line("[LYRICS-DEBUG] Received candidate with " + std::to_string(o.candidate->lines.size()) +
                 " lines (translation=" + (o.candidate->translation ? "true" : "false") + ")");
        // Replaced at most once, when a marked translation is held and an unmarked candidate
        // arrives: of translation, original A, original B, the choice is A.
        if (!chosen || (chosen->candidate->translation && !o.candidate->translation)) chosen = &o;
    }
    // Lines win even when other candidates failed; failures matter only when nothing was found.
    if (chosen) return {LookupStatus::Found, chosen->candidate->lines};
    if (definite) {
        log_line("[LYRICS-DEBUG] All candidate threads finished, no lyrics found.");
        return {LookupStatus::NoLyrics, {}};
    }
    log_line("[LYRICS-DEBUG] No lyrics received and some candidates failed; the track will be asked again.");
    return {LookupStatus::Failed, {}};
}

LyricsLookupResult look_up_lyrics(std::string_view base, std::string_view title, std::string_view artist,
                                  const LyricsFetchLimits& limits) {
    log_line("[LYRICS-DEBUG] Starting async fetch for '" + std::string(title) + "' by '" + std::string(artist) + "'");
    const std::vector<std::string> addresses = lyrics_candidate_addresses(base, title, artist);
    log_line("[LYRICS-DEBUG] Generated " + std::to_string(addresses.size()) + " candidate URLs to try.");
    return choose_lyrics(fetch_lyrics_candidates(addresses, title, limits));
}

void store_lyrics_result(LyricsCache& cache, const std::string& key, LyricsLookupResult result,
                         LyricsClock::time_point now) {
    if (result.status == LookupStatus::Failed) {
        std::lock_guard pending(cache.pending_mutex);
        // The first failure creates the entry with a count of zero, so it becomes 1 and gives the
        // shortest pause.
        LyricsCache::Retry& retry = cache.retry[key];
        ++retry.failures;
        retry.not_before = now + lyrics_retry_pause(retry.failures);
        // Done under the same lock as the new retry time, so the key is never seen as neither
        // running nor waiting for its pause.
        cache.pending.erase(key);
        return;
    }
    // Held until the key has left pending, and the lines go in first, so a finished key is at no
    // moment missing from both. Taking the two mutexes in the opposite order elsewhere could
    // deadlock with this.
    std::lock_guard map(cache.map_mutex);
    // For NoLyrics the list is empty, and storing it is what marks the track as answered.
    cache.lines[key] = std::move(result.lines);
    std::lock_guard pending(cache.pending_mutex);
    cache.pending.erase(key);
    cache.retry.erase(key);
    log_line("[LYRICS-DEBUG] Finished caching results for '" + key + "'");
}

void fetch_lyrics(const LyricsRequest& request) {
    LyricsLookupResult result = look_up_lyrics(lyrics_base_address(), request.title, request.artist);
    // The clock is read after the lookup, so a retry pause counts from its end and not from its
    // start.
    if (request.cache) store_lyrics_result(*request.cache, request.key, std::move(result), LyricsClock::now());
}

bool start_lyrics_lookup(LyricsRequest request) {
    try {
        // The request moves into the thread, which then owns the strings and shares the cache, so
        // the caller may drop its own handle while the lookup runs.
        std::thread([request = std::move(request)] { fetch_lyrics(request); }).detach();
        return true;
    } catch (const std::system_error& e) {
        log_line(std::string("[LYRICS-DEBUG] Failed to start the lyrics lookup: ") + e.what());
        // Nothing has touched the cache in this case, so a key the caller marked as pending stays
        // so until the caller removes it.
        return false;
    }
}

}  // namespace lumox::services
