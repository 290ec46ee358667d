// The whole sign-in against the fake Google: a scripted browser follows the
// consent address (or does something else with it), the loopback listener
// answers, the token file and the published calendar section show the result.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "services/google_calendar_api.h"
#include "services/google_sign_in.h"
#include "services/url_encoding.h"
#include "util/civil_time.h"
#include "support/fake_google.h"
#include "support/fake_platform.h"

namespace {
using namespace lumox::services;
using lumox::test::BrowserVisit;
using lumox::test::FakeGoogle;
using lumox::test::ScriptedBrowser;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Everything after the first question mark. An address without one comes back whole, because npos
// + 1 wraps to 0.
std::string query_of(const std::string& address) { return address.substr(address.find('?') + 1); }
// The parameter is dereferenced unchecked, so this and state_of take only a consent address that
// carries it.
std::string redirect_of(const std::string& consent) { return *query_param(query_of(consent), "redirect_uri"); }
std::string state_of(const std::string& consent) { return *query_param(query_of(consent), "state"); }
// The state with the case of its first letter turned.
std::string case_turned(std::string state) {
    // Turns one letter and stops, so "12ab" becomes "12Ab" with its length kept. A state without
    // letters comes back unchanged and would then pass as the right one.
    for (char& c : state) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
            break;
        }
    }
    return state;
}

// One sign-in's surroundings. A test passes deps() to the sign-in, its script calls visit() for
// each address, and bodies() gives the pages afterwards. The script captures the fixture by
// reference, so the fixture must outlive the browser's work.
struct SignInFixture {
    lumox::test::FakePlatform platform;
    FakeGoogle google;
    std::vector<BrowserVisit> pages;  // what the browser showed, in order
    std::mutex pages_mutex;

    // Makes only the outer config folder. The application's own folder below it is left for the
    // code under test to create.
    SignInFixture() { (void)fs::create_directories(platform.tmp / "config"); }

    fs::path token_file() const { return platform.tmp / "config" / "LumoxVedudo" / kGoogleTokenFileName; }

    GoogleClient client() const { return google.client(); }
    // The page is fetched before the lock is taken, so the mutex covers just the append. Pages are
    // therefore kept in the order in which their visits ended.
    void visit(const std::string& address) {
        BrowserVisit page = lumox::test::browse(address);
        std::lock_guard lock(pages_mutex);
        pages.push_back(std::move(page));
    }
    // Keeps the new browser in the fixture so that bodies() can reach it; a second call would
    // replace it. The first limit is for the whole attempt, the second for how long one connection
    // may take over its request.
    SignInDeps deps(ScriptedBrowser::Script script, std::chrono::milliseconds wait = 20s,
                    std::chrono::milliseconds read = 2s) {
        browser = std::make_shared<ScriptedBrowser>(std::move(script));
        return {client(), browser, {wait, read}};
    }
    std::vector<std::string> bodies() {
        // Must come before the loop, which reads pages without the mutex. The pointer is null when
        // deps() was never called.
        if (browser) browser->finish();
        std::vector<std::string> out;
        // A visit that got no page is kept as "error: " plus its reason, so one list can show both
        // served and failed visits in order.
        for (const auto& p : pages) out.push_back(p.error.empty() ? p.body : "error: " + p.error);
        return out;
    }
    std::shared_ptr<ScriptedBrowser> browser;
};

TEST(GoogleSignIn, ConsentThroughTheBrowserStoresTheAccount) {
    SignInFixture f;
    std::string consent;
    const std::string failure = sign_in_to_google(f.deps([&](const std::string& address) {
        // Stored before the visit, because the visit is what lets the sign-in finish and the
        // checks below read this string.
        consent = address;
        f.visit(address);
    }));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(f.bodies(), std::vector<std::string>{kPageConnected});
    EXPECT_EQ(*query_param(query_of(consent), "code_challenge_method"), "S256");
    EXPECT_EQ(state_of(consent).size(), 32u);

    const TokenLoad load = load_google_calendar_token();
    ASSERT_EQ(load.kind, TokenLoad::Kind::Token);
    EXPECT_EQ(load.token.email, "ada@example.com");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(load.token.refresh_token.rfind("1//", 0), 0u);
    // Signing in alone records no sync time; the connect test at the end finds one after its first
    // sync.
    EXPECT_FALSE(load.token.last_synced);
    // The mask leaves the nine read, write and execute bits, which must be exactly 0600.
    EXPECT_EQ(fs::status(f.token_file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(google_calendar_status().account_label, "ada@example.com");
}

TEST(GoogleSignIn, TheStoredExpiryTakesALifetimeBetweenNoneAndAYear) {
    struct Case {
        const char* expires_in;
        std::int64_t lifetime;  // what the stored expiry counts from the sign-in
    };
    const Case cases[] = {
        {"3599", 3599},
        {"9223372036854775807", 365 * 86400},
        {"-9223372036854775807", 0},
        {"null", 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expires_in);
        SignInFixture f;
        // The value is spliced in as raw JSON, so the last case sends a real null and not the
        // string "null". A null falls back to 3600 seconds.
        f.google.control(std::string(R"({"expires_in":)") + c.expires_in + "}");
        // The sign-in reads the real clock at a moment the test can't see, so the two readings
        // bracket it. For 3599 the stored expiry must lie between before + 3599 and after + 3599,
        // each less the margin. The negative lifetime counts as 0, which puts the expiry one
        // margin before the sign-in.
        const std::int64_t before = lumox::unix_now();
        ASSERT_EQ(sign_in_to_google(f.deps([&](const std::string& a) { f.visit(a); })), "");
        const std::int64_t after = lumox::unix_now();
        const std::int64_t expires_at = load_google_calendar_token().token.expires_at;
        EXPECT_GE(expires_at, before + c.lifetime - kExpiryMarginSeconds);
        EXPECT_LE(expires_at, after + c.lifetime - kExpiryMarginSeconds);
    }
}

TEST(GoogleSignIn, StrayRequestsAreTurnedAwayAndTheWaitGoesOn) {
    SignInFixture f;
    const std::string failure = sign_in_to_google(f.deps([&](const std::string& consent) {
        const std::string redirect = redirect_of(consent);
        // Cutting at the path leaves scheme, host and port, so the favicon request reaches the
        // same listener on a path it doesn't serve.
        const std::string origin = redirect.substr(0, redirect.find("/oauth2redirect"));
        f.visit(origin + "/favicon.ico");
        // The right state with one more character, which a comparison of only the leading part
        // would accept.
        f.visit(redirect + "?state=" + state_of(consent) + "X&code=forged");      // wrong state
        f.visit(redirect + "?state=" + case_turned(state_of(consent)) + "&code=c");  // case differs
        f.visit(redirect + "?error=access_denied");                                 // no state: not Google's
        // Has to come last: the first verified answer ends the attempt, and later visits would
        // find no listener.
        f.visit(consent);                                                           // the real answer
    }));
    EXPECT_EQ(failure, "");
    const std::string refused = html_escape(kPageNotVerified);
    // The visits run one after another in a single script, so the pages must match in order: one
    // unknown path, three refusals, then success.
    EXPECT_EQ(f.bodies(), (std::vector<std::string>{kPageNotFound, refused, refused, refused, kPageConnected}));
    EXPECT_TRUE(google_calendar_status().connected);
}

// A connection to the listener that sends nothing yet, or half a request.
class IdleConnection {
public:
    // The socket is non-blocking so that connect returns at once. Hundreds of these can then be
    // opened in a row even when the listener is slow to accept them.
    IdleConnection(int port, const std::string& bytes) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        (void)::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);  // in progress
        // A silent connection has nothing to send, so it doesn't wait for the connect to complete.
        if (bytes.empty()) return;
        // A connecting socket becomes writable once the connect has ended, so this waits up to
        // five seconds before sending. MSG_NOSIGNAL keeps a connection closed by the listener from
        // killing the test with SIGPIPE.
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 5000) == 1) (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    ~IdleConnection() { ::close(fd_); }
    // A copy would close the same descriptor twice. Since this also rules out moving, the test
    // holds these objects through unique_ptr.
    IdleConnection(const IdleConnection&) = delete;
    IdleConnection& operator=(const IdleConnection&) = delete;

private:
    int fd_;
};

TEST(GoogleSignIn, ConnectionsThatSayNothingHoldUpNoRedirect) {
    // Each connection may take as long as the whole attempt to send its
    // request, so the redirect is answered only when the listener reads
    // them all at once.
    SignInFixture f;
    // Declared outside the script so that the connections stay open until the test ends. Inside it
    // they would close when the script returned.
    std::vector<std::unique_ptr<IdleConnection>> idle;
    const std::string failure = sign_in_to_google(f.deps(
        [&](const std::string& consent) {
            const std::string redirect = redirect_of(consent);
            // The last colon stands before the port, and stoi stops at the slash: an ending of
            // ":40000/oauth2redirect" gives 40000.
            const int port = std::stoi(redirect.substr(redirect.rfind(':') + 1));
            // A browser's spare connection, half a request, then more than
            // the listener keeps open at once.
            idle.push_back(std::make_unique<IdleConnection>(port, ""));
            // Carries the true state but never ends its request line, so it must not be taken for
            // the answer.
            idle.push_back(std::make_unique<IdleConnection>(port, "GET /oauth2redirect?state=" + state_of(consent)));
            for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<IdleConnection>(port, ""));
            f.visit(consent);
        },
        30s, 30s));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(f.bodies(), std::vector<std::string>{kPageConnected});
    EXPECT_TRUE(google_calendar_status().connected);
}

TEST(GoogleSignIn, FailuresEndTheAttemptWithTheirStatusAndStoreNothing) {
    struct Case {
        const char* name;
        const char* control;  // fake's behaviour
        // With dots in it, the text after them must also occur somewhere in the status, as matches
        // below checks.
        std::string status;   // "prefix..." compares the start only
        std::string page;
    };
    const Case cases[] = {
        {"consent refused", R"({"deny":true})", "Google returned an OAuth error: access_denied", kPageCancelled},
        {"no refresh token", R"({"token":"no_refresh"})", kSignInNoRefreshToken, kSignInNoRefreshToken},
        {"token reply malformed", R"({"token":"malformed"})",
         "Lumox Calendar could not read Google's token response: ...", "Lumox Calendar could not read Google's token response: ..."},
        {"token endpoint 500", R"({"token":"500"})", "Lumox Calendar could not finish connecting: ...status code 500",
         "Lumox Calendar could not finish connecting: ..."},
        {"token reply huge", R"({"token":"huge"})", "Lumox Calendar could not finish connecting: the reply is larger...",
         "Lumox Calendar could not finish connecting: ..."},
        {"token reply slow", R"({"token":"slow"})", "Lumox Calendar could not finish connecting: ...",
         "Lumox Calendar could not finish connecting: ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignInFixture f;
        f.google.control(c.control);
        const std::string failure = sign_in_to_google(f.deps([&](const std::string& a) { f.visit(a); }));
        // Without dots the texts must be equal. Otherwise the part before the first dots must open
        // the text and the part after them may stand anywhere: "connecting: ...status code 500"
        // leaves room for the address in between. An empty tail is found in any text.
        const auto matches = [](const std::string& text, const std::string& pattern) {
            const std::size_t dots = pattern.find("...");
            if (dots == std::string::npos) return text == pattern;
            return text.rfind(pattern.substr(0, dots), 0) == 0 &&
                   text.find(pattern.substr(dots + 3)) != std::string::npos;
        };
        EXPECT_TRUE(matches(failure, c.status)) << failure;
        const auto pages = f.bodies();
        // Stops the test here when the count is wrong, since pages[0] below needs an entry.
        ASSERT_EQ(pages.size(), 1u);
        // The page shows its message as HTML, so the pattern is escaped too before it is compared.
        EXPECT_TRUE(matches(pages[0], html_escape(c.page))) << pages[0];
        EXPECT_FALSE(fs::exists(f.token_file()));
    }
}

TEST(GoogleSignIn, OnlyWrongAnswersUntilTheDeadlineSayNotVerified) {
    SignInFixture f;
    EXPECT_EQ(sign_in_to_google(f.deps([&](const std::string& consent) {
                  // An answer with a wrong state doesn't end the wait, but it changes what the
                  // deadline reports: not verified instead of timed out.
                  f.visit(redirect_of(consent) + "?state=wrong&code=c");
              }, 5s)),  // the wrong answer must arrive inside the wait, also on a busy machine
              kSignInNotVerified);
    SignInFixture g;
    // Nothing reaches this listener, so a short wait is enough and the plain timeout is reported.
    EXPECT_EQ(sign_in_to_google(g.deps([](const std::string&) {}, 300ms)), kSignInTimedOut);
    EXPECT_FALSE(fs::exists(f.token_file()));
}

TEST(GoogleSignIn, ASecondRedirectChangesNothing) {
    SignInFixture f;
    ASSERT_EQ(sign_in_to_google(f.deps([&](const std::string& consent) {
                  f.visit(consent);
                  // The answer again once the first was served: the attempt is over.
                  f.visit(redirect_of(consent) + "?state=" + state_of(consent) + "&code=second");
              })),
              "");
    const auto pages = f.bodies();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], kPageConnected);
    // The second visit finds no listener, so it is recorded as a connection error and not as a
    // page.
    EXPECT_EQ(pages[1].rfind("error: ", 0), 0u) << pages[1];
    const auto log = f.google.requests();
    // One token request in all shows that the code "second" was never exchanged.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l == "POST /token"; }), 1);
    EXPECT_TRUE(google_calendar_status().connected);
}

TEST(GoogleSignIn, BrowserThatCannotStartAndMissingClientId) {
    SignInFixture f;
    auto opener = std::make_shared<lumox::platform::FakeOpener>();
    opener->open_result = false;
    // The empty braces leave the time limits at their defaults.
    EXPECT_EQ(sign_in_to_google({f.client(), opener, {}}), kSignInNoBrowser);
    GoogleClient unconfigured = f.client();
    unconfigured.config.client_id.clear();
    EXPECT_EQ(sign_in_to_google({unconfigured, opener, {}}), kSignInNotConfigured);
    // Both attempts share this opener, so the single entry is the failed start of the first one.
    EXPECT_EQ(opener->opened().size(), 1u);  // the second never got as far as the browser
}

TEST(GoogleSignIn, ConnectPublishesTheFirstSyncAndRunsOneAtATime) {
    SignInFixture f;
    // The calendar list starts with an entry of another account. It is missing from the names
    // expected below, so the first sync must replace the list and not add to it.
    AppContext context;
    context.services = make_services_state();
    context.calendar = {nullptr, std::make_shared<Guarded<std::vector<CalendarEvent>>>(),
                        std::make_shared<Guarded<std::string>>(kCalendarNotRefreshed),
                        std::make_shared<Guarded<std::vector<CalendarInfo>>>(
                            std::vector<CalendarInfo>{{"old", "Another account's", false}})};
    CalendarSyncDeps sync;
    sync.google = std::make_shared<GoogleApiCalendarSource>(f.client());

    std::atomic<bool> second_done{false};
    ServicesSnapshot second;
    // The second connect runs inside the first one's browser script, which is certain to be while
    // the first is still waiting. It has an opener of its own, so this script isn't started again.
    const SignInDeps deps = f.deps([&](const std::string& consent) {
        // While this sign-in waits for the browser, a second connect changes nothing.
        second = connect_google_calendar(context, {f.client(), std::make_shared<lumox::platform::FakeOpener>(), {}}, sync);
        // Set before the visit, because the visit lets the first connect finish.
        second_done = true;
        f.visit(consent);
    });
    const ServicesSnapshot snapshot = connect_google_calendar(context, deps, sync);
    // Called only for its wait on the browser; after it the values written by the script can be
    // read.
    f.bodies();
    ASSERT_TRUE(second_done);
    EXPECT_EQ(second.calendar.status, kSignInAlreadyRunning);
    EXPECT_FALSE(google_sign_in_running());

    EXPECT_EQ(snapshot.calendar.status, kCalendarConnected);
    EXPECT_TRUE(snapshot.calendar.connected);
    EXPECT_EQ(snapshot.calendar.account_label, "ada@example.com");
    std::vector<std::string> names;
    for (const auto& c : snapshot.calendar.calendars) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Work", "Birthdays", "Tasks", "Holidays"}));
    ASSERT_EQ(snapshot.calendar.events.size(), 1u);
    EXPECT_EQ(snapshot.calendar.events[0].summary, "Team standup");
    // The snapshot returned to the caller and the one published in the shared state must agree.
    EXPECT_EQ(snapshot_services(*context.services).calendar, snapshot.calendar);
    EXPECT_TRUE(load_google_calendar_token().token.last_synced);
}

}  // namespace
