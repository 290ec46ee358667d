#include "services/google_sign_in.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/platform.h"
#include "services/oauth_pkce.h"
#include "services/url_encoding.h"
#include "settings/store.h"

namespace lumox::services {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxRequestBytes = 4096;
constexpr std::chrono::milliseconds kUserInfoTimeout{8000};
constexpr std::size_t kMaxUserInfoBytes = 64 * 1024;

std::atomic<bool> sign_in_running{false};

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

std::string system_error_text() { return std::strerror(errno); }

int remaining_ms(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1'000'000));
}

void send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the browser went away: nothing more to tell it
        sent += static_cast<std::size_t>(n);
    }
}

// The request head, read until its blank line, 4096 bytes, the peer's end or
// the time limit, whichever comes first.
std::string read_request_head(int fd, Clock::time_point until) {
    std::string head;
    char buffer[1024];
    while (head.size() < kMaxRequestBytes && head.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, remaining_ms(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, kMaxRequestBytes - head.size()), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

struct RequestTarget {
    std::string method, path, query;
};

RequestTarget request_target(const std::string& head) {
    RequestTarget target;
    std::string line = head.substr(0, head.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find(' ');
    if (first == std::string::npos) return target;
    target.method = line.substr(0, first);
    const std::size_t second = line.find(' ', first + 1);
    const std::string full = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::size_t question = full.find('?');
    target.path = full.substr(0, question);
    if (question != std::string::npos) target.query = full.substr(question + 1);
    return target;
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
    const nlohmann::json doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto email = doc.find("email");
    if (email == doc.end() || !email->is_string()) return std::nullopt;
    return email->get<std::string>();
}

struct Finish {
    std::string page;
    std::string failure;  // empty on success
};

Finish fail(std::string text) { return {text, text}; }

// The code exchange, the e-mail and the token file, once the redirect passed.
Finish finish_sign_in(const GoogleClient& client, const std::string& code, const std::string& verifier,
                      const std::string& redirect) {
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
    if (!read.response->refresh_token || read.response->refresh_token->empty()) return fail(kSignInNoRefreshToken);

    GoogleCalendarToken token;
    token.access_token = read.response->access_token;
    token.refresh_token = *read.response->refresh_token;
    token.email = account_email(client, token.access_token);
    token.expires_at =
        client.now_seconds() + read.response->expires_in.value_or(kDefaultLifetimeSeconds) - kExpiryMarginSeconds;
    if (const std::string error = save_google_calendar_token(token); !error.empty())
        return fail("Lumox Calendar connected, but could not save the token: " + error);
    return {kPageConnected, {}};
}

}  // namespace

SignInDeps default_sign_in_deps() { return {default_google_client(), nullptr, {}}; }

bool google_sign_in_running() { return sign_in_running.load(); }

std::string sign_in_to_google(const SignInDeps& deps) {
    const GoogleClient& client = deps.client;
    if (client.config.client_id.empty()) return kSignInNotConfigured;

    Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0) return system_error_text();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), 8) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return system_error_text();

    const std::string redirect = loopback_redirect_address(ntohs(address.sin_port));
    const std::string verifier = random_alphanumeric(kCodeVerifierLength);
    const std::string state = random_alphanumeric(kStateLength);
    const std::string consent = authorization_request_address(client.config, redirect, code_challenge_s256(verifier), state);

    const std::shared_ptr<platform::Opener> opener = deps.opener ? deps.opener : platform::current().opener;
    if (!opener || !opener->open_url(consent)) return kSignInNoBrowser;

    const Clock::time_point deadline = Clock::now() + deps.limits.wait;
    std::string refused;  // why the last redirect was turned away, when one was
    for (;;) {
        pollfd p{listener.get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, remaining_ms(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return system_error_text();
        if (ready == 0) return refused.empty() ? kSignInTimedOut : refused;

        Socket browser(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (browser.get() < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) continue;
            return system_error_text();
        }
        const Clock::time_point read_until = std::min(deadline, Clock::now() + deps.limits.read);
        const RequestTarget target = request_target(read_request_head(browser.get(), read_until));
        if (target.method != "GET" || target.path != kRedirectPath) {
            send_all(browser.get(), browser_reply(kPageNotFound, 404));
            continue;
        }
        if (query_param(target.query, "state").value_or("") != state) {
            send_all(browser.get(), browser_reply(kPageNotVerified, 400));
            refused = kSignInNotVerified;
            continue;
        }
        if (const auto error = query_param(target.query, "error"); error && !error->empty()) {
            send_all(browser.get(), browser_reply(kPageCancelled));
            return kSignInOAuthError + *error;
        }
        const std::string code = query_param(target.query, "code").value_or("");
        if (code.empty()) {
            send_all(browser.get(), browser_reply(kPageNotVerified, 400));
            return kSignInNotVerified;
        }
        const Finish finish = finish_sign_in(client, code, verifier, redirect);
        send_all(browser.get(), browser_reply(finish.page));
        return finish.failure;
    }
}

ServicesSnapshot connect_google_calendar(const AppContext& context, const SignInDeps& deps,
                                         const CalendarSyncDeps& sync) {
    if (sign_in_running.exchange(true)) {
        ServicesSnapshot now = context.services ? snapshot_services(*context.services) : default_services_state();
        now.calendar.status = kSignInAlreadyRunning;
        return now;
    }
    struct Done {
        ~Done() { sign_in_running.store(false); }
    } done;

    const settings::LumoxSettings current = settings::load_settings();
    const std::string failure = sign_in_to_google(deps);
    // A new account starts with its own calendar list.
    if (failure.empty() && context.calendar.calendars) context.calendar.calendars->set({});
    CalendarResult result = sync_calendar(context.calendar, current.media, sync);
    if (failure.empty()) {
        if (result.connected) result.status = kCalendarConnected;
    } else {
        result.connected = false;
        result.status = failure;
    }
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
