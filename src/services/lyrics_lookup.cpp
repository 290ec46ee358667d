#include "services/lyrics_lookup.h"

#include <curl/curl.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "services/http_body.h"
#include "services/lyrics_query.h"
#include "util/log.h"

namespace lumox::services {
namespace {

// The service asks clients for nothing in particular; this one is what
// browsers send, which proxies and filters let through.
constexpr const char* kLyricsUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";

constexpr std::chrono::seconds kFirstRetryPause{30};
constexpr std::chrono::seconds kLongestRetryPause{15 * 60};

// One transfer of a lookup, with everything its handle points at.
struct Transfer {
    std::string address;
    CURL* handle = nullptr;
    CappedBody sink;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (handle) curl_easy_cleanup(handle);
    }
};

std::string size_text(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

CandidateOutcome failed(const Transfer& t, const std::string& why) {
    log_line("[LYRICS-DEBUG] Fetch failed: " + why);
    return {t.address, CandidateStatus::Failed, std::nullopt};
}

// What one finished transfer tells.
CandidateOutcome outcome_of(const Transfer& t, CURLcode rc, std::string_view title) {
    if (t.sink.too_large || rc == CURLE_FILESIZE_EXCEEDED)
        return failed(t, "response body larger than " + size_text(t.sink.limit));
    if (rc != CURLE_OK) return failed(t, t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(rc)));
    long code = 0;
    curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &code);
    if (code == 404) {
        log_line("[LYRICS-DEBUG] Service has no lyrics at '" + t.address + "' (HTTP status 404)");
        return {t.address, CandidateStatus::NoLines, std::nullopt};
    }
    if (code < 200 || code > 299) return failed(t, "HTTP status " + std::to_string(code));
    log_line("[LYRICS-DEBUG] Fetch succeeded. JSON length: " + std::to_string(t.sink.body.size()));
    LyricsReply reply = read_lyrics_reply(t.sink.body, title, t.address);
    if (!reply.readable) return {t.address, CandidateStatus::Failed, std::nullopt};
    if (!reply.candidate) return {t.address, CandidateStatus::NoLines, std::nullopt};
    return {t.address, CandidateStatus::Lines, std::move(reply.candidate)};
}

std::unique_ptr<Transfer> make_transfer(const std::string& address, const LyricsFetchLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->address = address;
    t->sink.limit = limits.max_body_bytes;
    t->handle = curl_easy_init();
    if (!t->handle) return t;
    CURL* h = t->handle;
    set_request_basics(h, limits.timeout, t->sink, t->error, limits.extra_ca_file);
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, kLyricsUserAgent);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // whatever the client can decode
    return t;
}

}  // namespace

std::chrono::seconds lyrics_retry_pause(int failures) {
    std::chrono::seconds pause = kFirstRetryPause;
    for (int i = 1; i < failures && pause < kLongestRetryPause; ++i) pause *= 2;
    return std::min(pause, kLongestRetryPause);
}

std::vector<CandidateOutcome> fetch_lyrics_candidates(const std::vector<std::string>& addresses,
                                                      std::string_view title, const LyricsFetchLimits& limits) {
    ensure_curl_ready();
    std::vector<CandidateOutcome> outcomes;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (const std::string& address : addresses) {
        log_line("[LYRICS-DEBUG] Fetching URL: '" + address + "'");
        transfers.push_back(make_transfer(address, limits));
        Transfer& t = *transfers.back();
        if (!multi || !t.handle || curl_multi_add_handle(multi.get(), t.handle) != CURLM_OK) {
            outcomes.push_back(failed(t, "the HTTP client could not be started"));
            if (t.handle) curl_easy_cleanup(std::exchange(t.handle, nullptr));
        }
    }
    if (!multi) return outcomes;

    int running = 0;
    for (;;) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(transfers.begin(), transfers.end(),
                                            [&](const auto& t) { return t->handle == message->easy_handle; });
            if (found == transfers.end()) continue;
            const CURLcode rc = message->data.result;
            curl_multi_remove_handle(multi.get(), (*found)->handle);
            outcomes.push_back(outcome_of(**found, rc, title));
            curl_easy_cleanup(std::exchange((*found)->handle, nullptr));
        }
        if (running == 0) break;
        // Sleeps until a socket is ready or the client's next deadline.
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    // Transfers the client gave up on without a message count as failed.
    for (auto& t : transfers) {
        if (!t->handle) continue;
        curl_multi_remove_handle(multi.get(), t->handle);
        outcomes.push_back(failed(*t, "the transfer did not finish"));
        curl_easy_cleanup(std::exchange(t->handle, nullptr));
    }
    return outcomes;
}

LyricsLookupResult choose_lyrics(const std::vector<CandidateOutcome>& outcomes) {
    const CandidateOutcome* chosen = nullptr;
    bool definite = true;
    for (const CandidateOutcome& o : outcomes) {
        if (o.status == CandidateStatus::Failed) definite = false;
        if (o.status != CandidateStatus::Lines || !o.candidate) continue;
        log_line("[LYRICS-DEBUG] Received candidate with " + std::to_string(o.candidate->lines.size()) +
                 " lines (translation=" + (o.candidate->translation ? "true" : "false") + ")");
        if (!chosen || (chosen->candidate->translation && !o.candidate->translation)) chosen = &o;
    }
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
        LyricsCache::Retry& retry = cache.retry[key];
        ++retry.failures;
        retry.not_before = now + lyrics_retry_pause(retry.failures);
        cache.pending.erase(key);
        return;
    }
    std::lock_guard map(cache.map_mutex);
    cache.lines[key] = std::move(result.lines);
    std::lock_guard pending(cache.pending_mutex);
    cache.pending.erase(key);
    cache.retry.erase(key);
    log_line("[LYRICS-DEBUG] Finished caching results for '" + key + "'");
}

void fetch_lyrics(const LyricsRequest& request) {
    LyricsLookupResult result = look_up_lyrics(lyrics_base_address(), request.title, request.artist);
    if (request.cache) store_lyrics_result(*request.cache, request.key, std::move(result), LyricsClock::now());
}

bool start_lyrics_lookup(LyricsRequest request) {
    try {
        std::thread([request = std::move(request)] { fetch_lyrics(request); }).detach();
        return true;
    } catch (const std::system_error& e) {
        log_line(std::string("[LYRICS-DEBUG] Failed to start the lyrics lookup: ") + e.what());
        return false;
    }
}

}  // namespace lumox::services
