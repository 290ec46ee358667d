#pragma once
// The OAuth tokens of at most one Google account, kept in
// google_calendar.json in the settings folder, and the client of Google's
// token endpoint that the sign-in and the refresh share.
//
// The file holds secrets: it is written whole through a temporary file and
// a rename (readers never meet half a file), mode 0600 in the 0700 settings
// folder. Every operation on it takes one process-wide lock, so a sync that
// loaded the record before a disconnect cannot write it back afterwards: the
// saves of a running sync write only while the file still holds the same
// refresh token.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/google_config.h"
#include "services/http_request.h"

namespace lumox::services {

inline constexpr const char* kGoogleTokenFileName = "google_calendar.json";
inline constexpr const char* kNoConfigDirectory = "Unable to find config directory.";
inline constexpr const char* kGoogleNotConnected = "Google Calendar is not connected";
inline constexpr const char* kDefaultAccountLabel = "Google Calendar";

struct GoogleCalendarToken {
    std::string access_token;
    std::string refresh_token;  // connected while not empty
    std::int64_t expires_at = 0;  // Unix seconds, 60 s before Google's own expiry
    std::optional<std::string> email;
    std::optional<std::int64_t> last_synced;

    bool operator==(const GoogleCalendarToken&) const = default;
};

// The file format: compact JSON, the five keys in this order, null for an
// absent email or last_synced.
std::string token_to_json(const GoogleCalendarToken& token);

struct TokenRead {
    std::optional<GoogleCalendarToken> token;
    std::string error;  // the reader's text when there is no token
};
// Every key may be missing; null reads as absent; unknown keys are skipped; a
// key given twice, a value of the wrong type, text that is not one JSON
// object or anything after it is an error.
TokenRead token_from_json(std::string_view text);

// ---------------------------------------------------------------------------
// The file

struct TokenPath {
    std::string path;   // empty on failure
    std::string error;  // kNoConfigDirectory or the system's text
};
// The settings folder (created 0700 when missing) with google_calendar.json.
TokenPath google_calendar_file_path();

struct TokenLoad {
    enum class Kind { Token, None, Error } kind = Kind::None;
    GoogleCalendarToken token;
    std::string error;
};
TokenLoad load_google_calendar_token();

// Writes the record whole; empty on success, else the error text.
std::string save_google_calendar_token(const GoogleCalendarToken& token);

// Writes the record only while the file still holds an account with the same
// refresh token (so a disconnect, or a sign-in of another account, since the
// record was loaded is never undone). kGoogleNotConnected when it does not.
// A write that fails (a full disk) is said on standard error and is no
// failure: the record is what loading the account gives for the rest of the
// run, until a later write succeeds.
std::string save_google_calendar_token_if_current(const GoogleCalendarToken& token);

// Removes the file (a missing file is fine). False when it stays.
bool delete_google_calendar_token();

struct GoogleStatus {
    bool connected = false;
    std::string account_label;  // email when present, else "Google Calendar"
};
// Never fails: a missing, unreadable or malformed file reads as not connected.
GoogleStatus google_calendar_status();

// ---------------------------------------------------------------------------
// The token endpoint

// What a token request talks to; empty members take the real ones.
struct GoogleClient {
    GoogleServiceConfig config;
    std::function<HttpReply(const HttpRequest&)> send;  // http_request
    std::function<std::int64_t()> now;                  // unix_now

    HttpReply request(const HttpRequest& r) const;
    std::int64_t now_seconds() const;
};
// The client with the installed configuration.
GoogleClient default_google_client();

inline constexpr std::int64_t kRefreshMarginSeconds = 90;
inline constexpr std::int64_t kExpiryMarginSeconds = 60;
inline constexpr std::int64_t kDefaultLifetimeSeconds = 3600;
// No access token lives longer; a reply that says so is taken as this.
inline constexpr std::int64_t kMaxTokenLifetimeSeconds = 365 * 86400;

// The expires_at of a token handed out at now with the reply's lifetime
// (3600 s when it gives none), the lifetime taken between 0 s and a year:
// 60 s before Google's own expiry. Any lifetime a server sends gives an
// instant near now, never one that wraps round.
std::int64_t token_expires_at(std::int64_t now, std::optional<std::int64_t> expires_in);

struct TokenResponse {
    std::string access_token;
    std::optional<std::string> refresh_token;
    std::optional<std::int64_t> expires_in;
};
struct TokenResponseRead {
    std::optional<TokenResponse> response;
    std::string error;
};
TokenResponseRead token_response_from_json(std::string_view text);

struct TokenPost {
    bool ok = false;
    std::string body;   // when ok
    std::string error;  // "<endpoint>: status code N[: body]" or the client's text
    bool grant_revoked = false;  // Google's "invalid_grant": the refresh token is dead
};
// POST of the form to the token endpoint, 10 s for the whole request.
TokenPost post_token_request(const GoogleClient& client, const std::string& form);

// Renews the access token when it expires within 90 s (or has): the refresh
// grant, a new access token and expiry, then a save that writes only while the
// account is still the one loaded. Empty on success (also when nothing was
// due), else the error text. A refresh token in the reply is ignored.
// When Google answers that the grant is no longer valid (revoked, expired),
// the account's file is removed: it can never work again, and the account
// then reads as not connected.
std::string refresh_google_token(GoogleCalendarToken& token, const GoogleClient& client, bool force = false);

}  // namespace lumox::services
