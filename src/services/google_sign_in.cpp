/*
 * Runs one Google sign-in from the consent page to the first calendar sync.
 * connect_google_calendar claims the process-wide running flag and calls sign_in_to_google, which
 * binds a loopback listener before the browser opens, because the redirect address contains the
 * port. A single-threaded poll loop then collects request heads and passes each finished one to
 * the answer lambda, which either turns it away and lets the wait go on or ends the attempt. A
 * redirect that passes goes to finish_sign_in, which trades the code for tokens and saves them
 * before the browser hears of success. Failures travel as plain text, and an empty string means
 * success.
 */
#include "services/google_sign_in.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <vector>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/platform.h"
#include "services/loopback_request.h"
#include "services/oauth_pkce.h"
#include "services/url_encoding.h"
#include "settings/store.h"
#include "util/json_nesting.h"

namespace lumox::services {
namespace {

using Clock = std::chrono::steady_clock;
// Upper bound of a request head. read_some subtracts the bytes held from it, so a head must never
// grow past it or the unsigned result would wrap.
constexpr std::size_t kMaxRequestBytes = 4096;
// Connections read at once; far more than a browser opens.
constexpr std::size_t kMaxPendingConnections = 256;
constexpr std::chrono::milliseconds kUserInfoTimeout{8000};
constexpr std::size_t kMaxUserInfoBytes = 64 * 1024;

// Set and cleared by connect_google_calendar alone; a direct call of sign_in_to_google neither
// checks nor sets it.
std::atomic<bool> sign_in_running{false};

// Sole owner of a descriptor, closed exactly once. Copying is deleted because two owners would
// close the same number, which by then may belong to another socket. That also leaves the class
// without a move, so Pending holds it through a unique_ptr.
class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Must be called straight after the failing call, before anything else can change errno.
std::string system_error_text() { return std::strerror(errno); }

// Time left as a poll timeout. It never goes below 0, since poll takes a negative timeout as "wait
// for ever", and it is capped at 1,000,000 ms to fit an int; waking early is harmless because the
// loop works out the time again.
int remaining_ms(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1'000'000));
}

void send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the whole program. send may also take just part of the
        // bytes, hence the loop.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the browser went away: nothing more to tell it
        sent += static_cast<std::size_t>(n);
    }
}

// A connection whose request head is still coming.
struct Pending {
    std::unique_ptr<Socket> socket;
    std::string head;
    Clock::time_point until;  // given up then, with what came so far
};

// Takes what the connection has sent; true once its head is complete: its
// blank line came, it reached 4096 bytes, or the peer closed or failed.
bool read_some(Pending& p) {
    char buffer[1024];
    for (;;) {
        // With 4000 bytes held, room is 96. It is never 0 here, because a head that reached the
        // limit was reported complete and left the pending list; a zero-length recv would return 0
        // and look like a closed peer.
        const std::size_t room = std::min(sizeof buffer, kMaxRequestBytes - p.head.size());
        const ssize_t n = ::recv(p.socket->get(), buffer, room, 0);
        if (n < 0 && errno == EINTR) continue;
        // Nothing more for now: the partial head stays in p until poll reports the socket again.
        // This relies on the socket being non-blocking, or one silent connection would stall the
        // loop.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        if (n <= 0) return true;
        p.head.append(buffer, static_cast<std::size_t>(n));
        // The whole head is searched, not just the new piece, because the blank line can be split
        // between two reads, one ending in "\r\n" and the next starting with "\r\n".
        if (p.head.size() >= kMaxRequestBytes || p.head.find("\r\n\r\n") != std::string::npos) return true;
    }
}

// The e-mail address of the account, when the user-info endpoint gives one.
std::optional<std::string> account_email(const GoogleClient& client, const std::string& access_token) {
    HttpRequest request;
    request.url = client.config.userinfo_endpoint();
    request.headers = {"Authorization: Bearer " + access_token, "Accept: application/json"};
    request.timeout = kUserInfoTimeout;
    request.max_bytes = kMaxUserInfoBytes;
    const HttpReply reply = client.request(request);
    if (!reply.answered || reply.status < 200 || reply.status > 299) return std::nullopt;
    // The depth is checked on the raw text, before the parser builds anything from it.
    if (!json_nesting_at_most(reply.body, kMaxOutsideJsonNesting)) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is_object then
    // rejects.
    const nlohmann::json doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto email = doc.find("email");
    if (email == doc.end() || !email->is_string()) return std::nullopt;
    return email->get<std::string>();
}

// What the browser tab shows and what the caller gets back; on failure both carry the same text.
struct Finish {
    std::string page;
    std::string failure;  // empty on success
};

Finish fail(std::string text) { return {text, text}; }

// The code exchange, the e-mail and the token file, once the redirect passed.
Finish finish_sign_in(const GoogleClient& client, const std::string& code, const std::string& verifier,
                      const std::string& redirect) {
    // The redirect must be the same string the consent address carried, and the verifier the one
    // its challenge was made from, or the token endpoint refuses the code.
    const std::string form = encode_form({{"client_id", client.config.client_id},
                                          {"client_secret", client.config.client_secret},
                                          {"code", code},
                                          {"code_verifier", verifier},
                                          {"grant_type", "authorization_code"},
                                          {"redirect_uri", redirect}});
    const TokenPost post = post_token_request(client, form);
    if (!post.ok) return fail("Lumox Calendar could not finish connecting: " + post.error);
    const TokenResponseRead read = token_response_from_json(post.body);
    if (!read.response) return fail("Lumox Calendar could not read Google's token response: " + read.error);
    // Without a refresh token the access token could not be renewed once it expires, so absent and
    // empty both fail. Nothing has been written yet, and an earlier token file stays as it was.
    if (!read.response->refresh_token || read.response->refresh_token->empty()) return fail(kSignInNoRefreshToken);

    GoogleCalendarToken token;
    token.access_token = read.response->access_token;
    token.refresh_token = *read.response->refresh_token;
    // A failed lookup leaves the address empty and does not fail the sign-in.
    token.email = account_email(client, token.access_token);
    token.expires_at = token_expires_at(client.now_seconds(), read.response->expires_in);
    // Replaces whatever account the file held, unlike save_google_calendar_token_if_current, which
    // refuses a different one.
    if (const std::string error = save_google_calendar_token(token); !error.empty())
        return fail("Lumox Calendar connected, but could not save the token: " + error);
    return {kPageConnected, {}};
}

}  // namespace

// The null opener makes sign_in_to_google take the platform's, and the empty limits give 180 s for
// the redirect and 5 s for one request.
SignInDeps default_sign_in_deps() { return {default_google_client(), nullptr, {}}; }

bool google_sign_in_running() { return sign_in_running.load(); }

std::string sign_in_to_google(const SignInDeps& deps) {
    const GoogleClient& client = deps.client;
    if (client.config.client_id.empty()) return kSignInNotConfigured;

    // Non-blocking, so that the accept loop can drain the queue until EAGAIN; close-on-exec, so
    // that a program started meanwhile does not inherit the listener.
    Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0) return system_error_text();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then writes the chosen port back into
    // address for the redirect.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), SOMAXCONN) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return system_error_text();

    const std::string redirect = loopback_redirect_address(ntohs(address.sin_port));
    // The verifier stays in this process until the code exchange; the consent address carries just
    // its S256 challenge.
    const std::string verifier = random_alphanumeric(kCodeVerifierLength);
    const std::string state = random_alphanumeric(kStateLength);
    const std::string consent = authorization_request_address(client.config, redirect, code_challenge_s256(verifier), state);

    const std::shared_ptr<platform::Opener> opener = deps.opener ? deps.opener : platform::current().opener;
    if (!opener || !opener->open_url(consent)) return kSignInNoBrowser;

    const Clock::time_point deadline = Clock::now() + deps.limits.wait;
    std::string refused;  // why the last redirect was turned away, when one was
    // One request: answered and closed (nothing), or the end of the attempt.
    const auto answer = [&](int browser, const std::string& head) -> std::optional<std::string> {
        const LoopbackRequest target = loopback_request(head);
        if (target.method != "GET" || target.path != kRedirectPath) {
            send_all(browser, browser_reply(kPageNotFound, 404));
            return std::nullopt;
        }
        // Checked before error and code, so that a request without this attempt's state can
        // neither cancel it nor start an exchange. The reason is kept in refused and returned if
        // the deadline passes without a better redirect.
        if (query_param(target.query, "state").value_or("") != state) {
            send_all(browser, browser_reply(kPageNotVerified, 400));
            refused = kSignInNotVerified;
            return std::nullopt;
        }
        if (const auto error = query_param(target.query, "error"); error && !error->empty()) {
            send_all(browser, browser_reply(kPageCancelled));
            return kSignInOAuthError + *error;
        }
        // Here the state did match, so a missing code ends the attempt instead of letting the wait
        // go on.
        const std::string code = query_param(target.query, "code").value_or("");
        if (code.empty()) {
            send_all(browser, browser_reply(kPageNotVerified, 400));
            return std::string(kSignInNotVerified);
        }
        // Runs on this thread: the tab waits for its page and no other connection is read until
        // the exchange is over. An empty failure is still a value, so the loop ends with success,
        // whereas nullopt would keep it waiting.
        const Finish finish = finish_sign_in(client, code, verifier, redirect);
        send_all(browser, browser_reply(finish.page));
        return finish.failure;
    };

    // Every connection is read at once, each as its bytes come: one that
    // says nothing (a browser's spare connection, another program) holds up
    // no other, and each is given up at its own time limit.
    std::deque<Pending> pending;
    std::vector<pollfd> polled;
    for (;;) {
        if (Clock::now() >= deadline) return refused.empty() ? kSignInTimedOut : refused;
        // Sleep until the earliest limit. With 5 s per request and connections taken at 0 s and 3
        // s, poll wakes at 5 s for the first.
        Clock::time_point wake = deadline;
        // The listener is always entry 0, so pending[i] belongs to polled[i + 1]; the code below
        // depends on that pairing.
        polled.assign(1, pollfd{listener.get(), POLLIN, 0});
        for (const Pending& p : pending) {
            polled.push_back(pollfd{p.socket->get(), POLLIN, 0});
            wake = std::min(wake, p.until);
        }
        const int ready = ::poll(polled.data(), polled.size(), remaining_ms(wake));
        // An interrupted poll goes on with ready at -1; the revents are then ignored, but time
        // limits are still applied.
        if (ready < 0 && errno != EINTR) return system_error_text();

        // Those that sent their head, closed, or ran out of time, oldest first.
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < pending.size();) {
            Pending& p = pending[i];
            bool complete = now >= p.until;
            if (!complete && ready > 0 && (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                complete = read_some(p);
            if (!complete) {
                ++i;
                continue;
            }
            // Moved out before the erase, which would leave p dangling. done owns the socket until
            // the end of this pass, so the connection closes after its answer was sent.
            const Pending done = std::move(p);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            // Keeps the pairing: once pending[0] is gone, the former pending[1] must again match
            // polled[1]. i stays put, as the next connection has moved into its place.
            polled.erase(polled.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            if (std::optional<std::string> end = answer(done.socket->get(), done.head)) return *end;
        }

        // New connections come last because they have no entry in polled until the next round.
        if (ready > 0 && (polled[0].revents & POLLIN) != 0) {
            for (;;) {
                const int fd = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) {
                    // The queue is empty, or this one accept came to nothing; if more connections
                    // wait, the next poll reports the listener again.
                    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) break;
                    return system_error_text();
                }
                // At the cap the connection waiting longest goes unanswered,
                // so that the newest (the browser's redirect) is always read.
                if (pending.size() >= kMaxPendingConnections) pending.pop_front();
                // The read limit never outlasts the attempt: a connection taken 178 s into a 180 s
                // wait gets 2 s, not 5.
                pending.push_back(
                    {std::make_unique<Socket>(fd), {}, std::min(deadline, Clock::now() + deps.limits.read)});
            }
        }
    }
}

ServicesSnapshot connect_google_calendar(const AppContext& context, const SignInDeps& deps,
                                         const CalendarSyncDeps& sync) {
    // exchange sets the flag and tells whether it was already set, so of two callers at once just
    // one goes on. The other returns before Done exists and so cannot clear the flag of the
    // running sign-in.
    if (sign_in_running.exchange(true)) {
        ServicesSnapshot now = context.services ? snapshot_services(*context.services) : default_services_state();
        now.calendar.status = kSignInAlreadyRunning;
        return now;
    }
    // Clears the flag on every way out, exceptions included, and only after the sync, so the flag
    // covers the whole connect.
    struct Done {
        ~Done() { sign_in_running.store(false); }
    } done;

    const settings::LumoxSettings current = settings::load_settings();
    const std::string failure = sign_in_to_google(deps);
    // A new account starts with its own calendar list.
    if (failure.empty() && context.calendar.calendars) context.calendar.calendars->set({});
    CalendarResult result = sync_calendar(context.calendar, current.media, sync);
    if (failure.empty()) {
        // When the sign-in worked but the sync does not report a connection, the status of the
        // sync stands.
        if (result.connected) result.status = kCalendarConnected;
    } else {
        // The sign-in failure replaces the status from the sync; the other fields of the result
        // are kept.
        result.connected = false;
        result.status = failure;
    }
    // Without a shared state to write to, the result is laid over the defaults and returned.
    if (!context.services) {
        ServicesSnapshot alone = default_services_state();
        alone.calendar = std::move(result);
        return alone;
    }
    return write_calendar(*context.services, std::move(result));
}

ServicesSnapshot connect_google_calendar(const AppContext& context) {
    return connect_google_calendar(context, default_sign_in_deps());
}

}  // namespace lumox::services
