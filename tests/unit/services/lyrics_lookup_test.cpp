// The lyrics lookup against a fake lyrics service on 127.0.0.1: which
// answers give lines, which count as a definite "none" and which as a
// failure that is not cached; the cache's bookkeeping.
#include "services/lyrics_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "fakes/httplib_server.h"
#include "services/lyrics_query.h"
#include "support/temp_dir.h"

namespace lumox::services {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttplibServer;

// In a raw string the \n stays a backslash and a letter; the JSON reader turns it into the line
// break that separates the two stamped lines.
const char* const kSynced = R"({"trackName":"Song","artistName":"Band","syncedLyrics":"[00:01.00]One\n[00:02.00]Two"})";
const LyricLines kSyncedLines{{1, "One"}, {2, "Two"}};

// How the fake answers one kind of question ("get" or "search").
struct Answer {
    int status = 200;
    // An empty JSON array is how the search says that it found nothing.
    std::string body = "[]";
    std::chrono::milliseconds hold{0};  // before the answer; cut short when the server stops
};

// Handlers run on the server's pool threads while the test reads from its own, so the mutex guards
// the recorded targets and the agent. The answers are fixed at construction and copied into the
// handlers.
class FakeLyricsService {
public:
    FakeLyricsService(Answer get, Answer search) {
        auto& r = server.routes();
        // The pool lets a held answer wait without blocking other questions. The server takes
        // ownership of the returned pointer and deletes it.
        r.new_task_queue = [] { return new httplib::ThreadPool(16); };
        // The question is recorded before the reply, so it is listed even while its answer is held
        // back.
        r.Get("/api/get", [this, get](const httplib::Request& req, httplib::Response& res) {
            record(req);
            reply(get, res);
        });
        r.Get("/api/search", [this, search](const httplib::Request& req, httplib::Response& res) {
            record(req);
            reply(search, res);
        });
        // Starting comes last, so that no question can arrive before both routes exist.
        server.start();
    }
    std::string base() const { return server.url(""); }
    // Returns a copy in order of arrival, which can differ from run to run when questions are sent
    // together.
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::string user_agent() {
        std::lock_guard lock(mutex);
        return last_agent;
    }

    LoopbackHttplibServer server;

private:
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        // The target is the path and query as sent, still percent-encoded, so tests can compare
        // the exact spelling.
        requests.push_back(req.target);
        last_agent = req.get_header_value("User-Agent");
    }
    void reply(const Answer& a, httplib::Response& res) {
        if (a.hold > 0ms) server.hold(a.hold);
        res.status = a.status;
        res.set_content(a.body, "application/json");
    }
    std::mutex mutex;
    std::vector<std::string> requests;
    std::string last_agent;
};

// Runs a lookup with its log on standard output swallowed. GoogleTest allows one capture of that
// stream at a time, so this must not be called while a test is capturing it itself.
LyricsLookupResult look_up(FakeLyricsService& service, LyricsFetchLimits limits = {}) {
    testing::internal::CaptureStdout();
    LyricsLookupResult result = look_up_lyrics(service.base(), "Song", "Band", limits);
    testing::internal::GetCapturedStdout();
    return result;
}

struct ServiceCase {
    const char* name;
    Answer get;
    Answer search;
    LookupStatus status;
    LyricLines lines;
};

// Lines from either question win, even if the other failed. Without lines, a single failure makes
// the result Failed, and NoLyrics needs a definite answer to both: 404 with an empty search is
// NoLyrics, but 429 with 404 is Failed.
TEST(LyricsLookup, AnswersOfTheServiceDecideWhatIsCached) {
    // This is a well-formed empty array padded with blanks, so only its size, 200 KiB against the
    // 64 KiB limit below, can make it fail.
    const std::string huge = "[" + std::string(200 * 1024, ' ') + "]";
    const ServiceCase cases[] = {
        {"exact hit", {200, kSynced}, {200, "[]"}, LookupStatus::Found, kSyncedLines},
        {"search-only hit", {404, R"({"code":404,"name":"TrackNotFound"})"}, {200, std::string("[") + kSynced + "]"},
         LookupStatus::Found, kSyncedLines},
        {"plain text only", {200, R"({"plainLyrics":"One\n\nTwo","syncedLyrics":null})"}, {200, "[]"},
         LookupStatus::Found, {{0, "One"}, {5, "Two"}}},
        {"404 and an empty search: definitely none", {404, "{}"}, {200, "[]"}, LookupStatus::NoLyrics, {}},
        {"a record without lines is a definite none", {200, R"({"trackName":"Song","instrumental":true})"},
         {200, "[]"}, LookupStatus::NoLyrics, {}},
        {"server error: not cached", {500, "oops"}, {200, "[]"}, LookupStatus::Failed, {}},
        {"too many requests: not cached", {429, "{}"}, {404, "{}"}, LookupStatus::Failed, {}},
        {"malformed JSON: not cached", {200, R"({"syncedLyrics":"[00:01]x)"}, {200, "[]"}, LookupStatus::Failed, {}},
        {"a body over the cap: not cached", {200, huge}, {200, "[]"}, LookupStatus::Failed, {}},
        {"slower than the time-out: not cached", {200, kSynced, 10s}, {200, "[]"}, LookupStatus::Failed, {}},
        {"lines win over a failed question", {500, ""}, {200, std::string("[") + kSynced + "]"}, LookupStatus::Found,
         kSyncedLines},
    };
    for (const ServiceCase& c : cases) {
        FakeLyricsService service(c.get, c.search);
        LyricsFetchLimits limits;
        // Far below the 10 s hold of the slow case, so that case ends by time-out. Stopping the
        // server cuts the hold short, which spares the test the full wait.
        limits.timeout = 400ms;
        limits.max_body_bytes = 64 * 1024;
        const LyricsLookupResult result = look_up(service, limits);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.lines, c.lines) << c.name;
    }
}

TEST(LyricsLookup, AsksTheExactMatchAndTheSearchWithTheBrowserAgent) {
    FakeLyricsService service({200, kSynced}, {200, "[]"});
    look_up(service);
    auto asked = service.asked();
    // The two questions are in flight together, so their order of arrival is not fixed; sorting
    // puts the exact match before the search.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/api/get?track_name=Song&artist_name=Band", "/api/search?q=Song%20Band"}));
    EXPECT_EQ(service.user_agent(), "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36");
}

TEST(LyricsLookup, NoServerIsAFailureNotNoLyrics) {
    std::string base;
    {
        // Only the address outlives this block. The service is destroyed before the lookup, which
        // then finds nobody answering there.
        FakeLyricsService gone({}, {});
        base = gone.base();
    }
    // Captured here and not through look_up, which discards the log that is checked below.
    testing::internal::CaptureStdout();
    const LyricsLookupResult result = look_up_lyrics(base, "Song", "Band");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.status, LookupStatus::Failed);
    EXPECT_NE(log.find("[LYRICS-DEBUG] Fetch failed: "), std::string::npos) << log;
}

// A later original beats an earlier translation, whatever arrives first.
TEST(LyricsLookup, TheOriginalBeatsATranslationThatArrivedFirst) {
    // The raw string needs its own delimiter, because the title ends in a parenthesis followed by
    // a quote, which would close a plain one. This answer comes at once and the search 150 ms
    // later, so the lookup must not settle for the first lines it gets.
    FakeLyricsService service({200, R"x({"trackName":"Song (Romanized)","syncedLyrics":"[00:01]roman"})x"},
                              {200, std::string("[") + kSynced + "]", 150ms});
    const LyricsLookupResult result = look_up(service);
    EXPECT_EQ(result.status, LookupStatus::Found);
    EXPECT_EQ(result.lines, kSyncedLines);
}

// Every candidate is in flight at the same time: each answer waits until all
// questions have arrived (a lookup that asked one after another would stall
// here until the time-out and fail).
TEST(LyricsLookup, AllCandidatesAreAskedAtOnce) {
    // Cleaned and played names give two exact questions and two searches, and each of the four
    // separators adds one of both: 4 + 4 × 2 = 12. The one-letter base is cut off again below with
    // substr(1).
    const std::vector<std::string> addresses = lyrics_candidate_addresses("b", "A - B \u2013 C \u2014 D | E", "Z (HD)");
    ASSERT_EQ(addresses.size(), 12u);
    std::mutex mutex;
    std::condition_variable all_in;
    int arrived = 0;
    LoopbackHttplibServer server;
    // Each handler blocks its thread until all twelve questions are in, so the pool needs at least
    // twelve threads; with fewer the count could never be reached.
    server.routes().new_task_queue = [] { return new httplib::ThreadPool(16); };
    const auto handler = [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        ++arrived;
        all_in.notify_all();
        // Waiting releases the lock, which lets the other handlers count themselves. The last
        // arrival wakes them all; after 5 s a handler gives up and answers without lines, so its
        // outcome fails the check at the end.
        all_in.wait_for(lock, 5s, [&] { return arrived >= 12; });
        res.set_content(arrived >= 12 ? kSynced : "{}", "application/json");
    };
    server.routes().Get("/api/get", handler);
    server.routes().Get("/api/search", handler);
    server.start();
    std::vector<std::string> local;
    for (const std::string& a : addresses) local.push_back(server.url("") + a.substr(1));
    testing::internal::CaptureStdout();
    const auto outcomes = fetch_lyrics_candidates(local, "A - B", LyricsFetchLimits{});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(outcomes.size(), 12u);
    for (const CandidateOutcome& o : outcomes) EXPECT_EQ(o.status, CandidateStatus::Lines) << o.address;
}

// A self-signed certificate is its own issuer, so naming it as an extra authority completes the
// chain. The same server is asked twice, and only that setting differs. The refused connection
// counts as Failed, not as NoLyrics, and so would not be cached.
TEST(LyricsLookupTls, CertificatesAreChecked) {
    const std::string fixtures = std::string(LUMOX_SOURCE_DIR) + "/tests/fixtures/tls/";
    LoopbackHttplibServer server(fixtures + "self_signed_cert.pem", fixtures + "self_signed_key.pem");
    server.routes().Get("/api/get", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kSynced, "application/json");
    });
    server.routes().Get("/api/search", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[]", "application/json");
    });
    server.start();
    testing::internal::CaptureStdout();
    const LyricsLookupResult untrusted = look_up_lyrics(server.url(""), "Song", "Band");
    LyricsFetchLimits trusting;
    trusting.extra_ca_file = fixtures + "self_signed_cert.pem";
    const LyricsLookupResult trusted = look_up_lyrics(server.url(""), "Song", "Band", trusting);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(untrusted.status, LookupStatus::Failed);
    EXPECT_EQ(trusted.status, LookupStatus::Found);
    EXPECT_EQ(trusted.lines, kSyncedLines);
}

TEST(LyricsCacheStore, DefiniteAnswersAreCachedFailuresWaitAndAskAgain) {
    LyricsCache cache;
    // The time is passed in as an argument, so the pauses can be checked without sleeping.
    const auto t0 = LyricsClock::time_point{} + 1000s;
    cache.pending.insert("k");
    store_lyrics_result(cache, "k", {LookupStatus::Failed, {}}, t0);
    EXPECT_FALSE(cache.pending.count("k"));
    EXPECT_FALSE(cache.lines.count("k")) << "a failure is not cached as no lyrics";
    EXPECT_EQ(cache.retry.at("k").not_before, t0 + 30s);

    // The second pause runs from the second failure: t0 + 30 s plus 60 s gives t0 + 90 s.
    store_lyrics_result(cache, "k", {LookupStatus::Failed, {}}, t0 + 30s);
    EXPECT_EQ(cache.retry.at("k").not_before, t0 + 90s) << "the pause doubles";

    testing::internal::CaptureStdout();
    cache.pending.insert("k");
    store_lyrics_result(cache, "k", {LookupStatus::NoLyrics, {}}, t0 + 90s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[LYRICS-DEBUG] Finished caching results for 'k'\n");
    // An empty list under the key is what marks a definite "none"; a missing key means the answer
    // is not known. The definite answer also clears the retry entry, and with it the count of
    // failures.
    EXPECT_EQ(cache.lines.at("k"), LyricLines{});
    EXPECT_FALSE(cache.pending.count("k"));
    EXPECT_FALSE(cache.retry.count("k"));

    testing::internal::CaptureStdout();
    // This key was never pending, and storing must work all the same.
    store_lyrics_result(cache, "j", {LookupStatus::Found, kSyncedLines}, t0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache.lines.at("j"), kSyncedLines);
}

// The pause is 30 s doubled for each earlier failure: the fifth gives 30 × 16 = 480 s, and the
// sixth would give 960 s but is held at 900 s. The count of 1000 checks that the doubling stops at
// the limit and does not overflow.
TEST(LyricsCacheStore, RetryPauseDoublesUpToFifteenMinutes) {
    EXPECT_EQ(lyrics_retry_pause(1), 30s);
    EXPECT_EQ(lyrics_retry_pause(2), 60s);
    EXPECT_EQ(lyrics_retry_pause(5), 480s);
    EXPECT_EQ(lyrics_retry_pause(6), 900s);
    EXPECT_EQ(lyrics_retry_pause(1000), 900s);
}

// The thread body stores its end under the key, at the installed address.
TEST(LyricsLookup, TheLookupThreadStoresItsResult) {
    FakeLyricsService service({200, kSynced}, {200, "[]"});
    // The call below is given no address, so the variable must stay set until it returns.
    test::ScopedEnv env("LUMOX_LYRICS_URL", service.base());
    auto cache = std::make_shared<LyricsCache>();
    cache->pending.insert("song::band");
    testing::internal::CaptureStdout();
    // Called directly on the test's thread, so the result is stored by the time it returns and no
    // waiting is needed.
    fetch_lyrics({"Song", "Band", "song::band", cache});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache->lines.at("song::band"), kSyncedLines);
    EXPECT_TRUE(cache->pending.empty());
}

}  // namespace
}  // namespace lumox::services
