/*
 * Stores the account's Google token in a JSON file and renews it at the token endpoint. The
 * functions that touch the file take one mutex and work through load_locked and save_locked, which
 * expect it to be held already. Network requests run outside the mutex, so the file may change
 * while one is under way; refresh_google_token therefore ends in calls that check again whether
 * the file still holds the same account, told by its refresh token. A renewed token that cannot be
 * written is kept in memory and laid over the file's on each load.
 */
#include "services/google_token.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "platform/platform.h"
#include "services/url_encoding.h"
#include "util/atomic_file.h"
#include "util/civil_time.h"
#include "util/json_nesting.h"
#include "util/log.h"
#include "util/regular_file.h"
#include "util/utf8.h"

namespace lumox::services {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxTokenFileBytes = 64 * 1024;
constexpr std::size_t kMaxTokenReplyBytes = 256 * 1024;
constexpr std::chrono::milliseconds kTokenRequestTimeout{10000};
constexpr std::size_t kMaxErrorBodyBytes = 512;

// Every read, write and removal of the token file.
std::mutex& token_file_mutex() {
    // Not recursive: a function that holds it must use the _locked helpers, since calling one of
    // the public load or save functions would lock it a second time.
    static std::mutex m;
    return m;
}

// Parses one JSON object, refusing a key given twice at its top level.
struct ObjectParse {
    json value;
    std::string error;
};
// An empty error means that value is an object. Text that breaks off or is malformed is reported
// ahead of a repeated key.
ObjectParse parse_object(std::string_view text) {
    ObjectParse out;
    if (!json_nesting_at_most(text, kMaxOutsideJsonNesting)) {
        out.error = json_too_deep_text(kMaxOutsideJsonNesting);
        return out;
    }
    std::set<std::string> keys;
    std::string duplicate;
    // The parsed object keeps one value per key, so a repeat can be noticed only during parsing.
    // Keys of the outermost object arrive at depth 1 and deeper ones are ignored:
    // {"email":"a","email":"b"} gives "duplicate field `email`", while the same name inside a
    // nested object passes. Returning true keeps each value in the result.
    const json::parser_callback_t note_keys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 1 && event == json::parse_event_t::key) {
            const std::string key = parsed.get<std::string>();
            if (!keys.insert(key).second && duplicate.empty()) duplicate = key;
        }
        return true;
    };
    try {
        out.value = json::parse(text.begin(), text.end(), note_keys);
    } catch (const json::exception& e) {
        out.error = e.what();
        return out;
    }
    if (!duplicate.empty())
        out.error = "duplicate field `" + duplicate + "`";
    else if (!out.value.is_object())
        out.error = "expected a JSON object";
    return out;
}

std::string wrong_type(const char* key, const char* type) {
    return std::string("invalid type for `") + key + "`, expected " + type;
}

// A renewed token that could not be written (a full disk): the account's
// token for the rest of the run, in place of the older one in the file.
std::optional<GoogleCalendarToken>& unsaved_token() {
    static std::optional<GoogleCalendarToken> token;  // guarded by token_file_mutex
    return token;
}

// The caller holds token_file_mutex, which guards both the file and the unsaved token read here.
TokenLoad load_locked() {
    TokenLoad load;
    const TokenPath path = google_calendar_file_path();
    if (path.path.empty()) {
        load.kind = TokenLoad::Kind::Error;
        load.error = path.error;
        return load;
    }
    FileRead file = read_regular_file(path.path, kMaxTokenFileBytes);
    // A missing file sets neither a kind nor an error: the load goes back as it was constructed.
    if (file.status == FileRead::Status::Missing) return load;
    if (!file.ok()) {
        load.kind = TokenLoad::Kind::Error;
        load.error = std::string(kGoogleTokenFileName) + " " + file.problem;
        return load;
    }
    TokenRead read = token_from_json(file.bytes);
    if (!read.token) {
        load.kind = TokenLoad::Kind::Error;
        load.error = read.error;
        return load;
    }
    load.kind = TokenLoad::Kind::Token;
    load.token = std::move(*read.token);
    // The copy in memory wins only over the same account. If the file holds refresh token R with
    // an old access token and memory holds R with a newer one, the newer is returned; if the file
    // now holds another refresh token, the file wins. Because the file is read first, a removed
    // file means no token even while a copy is in memory.
    if (const auto& unsaved = unsaved_token(); unsaved && unsaved->refresh_token == load.token.refresh_token)
        load.token = *unsaved;
    return load;
}

// Needs the mutex held. Returns the failure text, empty when written, and leaves the unsaved copy
// to the caller.
std::string save_locked(const GoogleCalendarToken& token) {
    const TokenPath path = google_calendar_file_path();
    if (path.path.empty()) return path.error;
    if (const WriteResult written = write_file_atomically(path.path, token_to_json(token)); !written)
        return std::string("could not write ") + kGoogleTokenFileName + ": " + written.reason();
    return {};
}

// The refresh token identifies the account, because it stays the same while access tokens change
// with each renewal. An empty one matches nothing.
bool holds_account(const TokenLoad& load, const std::string& refresh_token) {
    return load.kind == TokenLoad::Kind::Token && !load.token.refresh_token.empty() &&
           load.token.refresh_token == refresh_token;
}

// True only for a 400 or 401 whose JSON body names invalid_grant. No answer, a server error or an
// unreadable body is no proof that the access was withdrawn, and taking it for one would delete a
// working token.
bool grant_revoked(const HttpReply& reply) {
    if (!reply.answered || (reply.status != 400 && reply.status != 401)) return false;
    if (!json_nesting_at_most(reply.body, kMaxOutsideJsonNesting)) return false;
    const json doc = json::parse(reply.body, nullptr, false);
    // contains comes first because operator[] on a const json must not be asked for a key that is
    // absent.
    return doc.is_object() && doc.contains("error") && doc["error"] == "invalid_grant";
}

// Removes the file while it still holds this account.
void forget_account(const std::string& refresh_token) {
    // The file is read again under the lock: a new sign-in may have replaced the account while the
    // refused request was under way, and its token must stay.
    std::lock_guard lock(token_file_mutex());
    if (!holds_account(load_locked(), refresh_token)) return;
    unsaved_token().reset();
    const TokenPath path = google_calendar_file_path();
    std::error_code ec;
    if (!path.path.empty()) fs::remove(path.path, ec);
}

}  // namespace

std::string token_to_json(const GoogleCalendarToken& t) {
    // nlohmann's ordered_json keeps the keys in insertion order.
    nlohmann::ordered_json doc;
    doc["access_token"] = t.access_token;
    doc["refresh_token"] = t.refresh_token;
    doc["expires_at"] = t.expires_at;
    // An unknown address is written as null, which token_from_json reads back as absent.
    doc["email"] = t.email ? nlohmann::ordered_json(*t.email) : nlohmann::ordered_json(nullptr);
    doc["last_synced"] = t.last_synced ? nlohmann::ordered_json(*t.last_synced) : nlohmann::ordered_json(nullptr);
    // Written on one line. The replace handler puts a replacement character where a string is not
    // valid UTF-8; the default handler would throw instead.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Unknown keys are skipped and missing ones keep the defaults of GoogleCalendarToken, so a text
// without tokens still parses. One value of the wrong type refuses the whole text.
TokenRead token_from_json(std::string_view text) {
    ObjectParse parsed = parse_object(text);
    if (!parsed.error.empty()) return {std::nullopt, parsed.error};
    GoogleCalendarToken token;
    for (const auto& [key, value] : parsed.value.items()) {
        if (key == "access_token" || key == "refresh_token") {
            // null is refused here, while for email and last_synced it means absent.
            if (!value.is_string()) return {std::nullopt, wrong_type(key.c_str(), "a string")};
            (key == "access_token" ? token.access_token : token.refresh_token) = value.get<std::string>();
        } else if (key == "expires_at") {
            // Whole numbers only: 1700000000 passes, 1700000000.0 is a float and is refused.
            if (!value.is_number_integer()) return {std::nullopt, wrong_type("expires_at", "i64")};
            token.expires_at = value.get<std::int64_t>();
        } else if (key == "email") {
            if (value.is_null()) continue;
            if (!value.is_string()) return {std::nullopt, wrong_type("email", "a string")};
            token.email = value.get<std::string>();
        } else if (key == "last_synced") {
            if (value.is_null()) continue;
            if (!value.is_number_integer()) return {std::nullopt, wrong_type("last_synced", "i64")};
            token.last_synced = value.get<std::int64_t>();
        }
    }
    return {std::move(token), {}};
}

// Also creates the folder, so even a load or a status query can make it. An empty path means
// failure, with the reason in error.
TokenPath google_calendar_file_path() {
    std::optional<fs::path> root;
    if (const auto& folders = platform::current().folders) root = folders->config_root();
    if (!root || root->empty()) return {{}, kNoConfigDirectory};
    const fs::path folder = *root / "LumoxVedudo";
    // create_directories returns true only when it made the folder, so an existing one skips the
    // chmod; it reports that case as false without setting ec.
    std::error_code ec;
    // A folder made here is private; one the user made keeps its mode (the
    // token file itself is always 0600).
    if (fs::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
    if (ec) return {{}, ec.message()};
    return {(folder / kGoogleTokenFileName).string(), {}};
}

TokenLoad load_google_calendar_token() {
    std::lock_guard lock(token_file_mutex());
    return load_locked();
}

// Writes without looking at which account the file holds, as a new sign-in needs.
std::string save_google_calendar_token(const GoogleCalendarToken& token) {
    std::lock_guard lock(token_file_mutex());
    return save_locked(token);
}

// For a token obtained from an earlier load. The check and the write share one lock, so that a
// disconnect or another sign-in cannot come between them and be undone by this write.
std::string save_google_calendar_token_if_current(const GoogleCalendarToken& token) {
    std::lock_guard lock(token_file_mutex());
    // A missing or unreadable file is refused as well, since holds_account accepts only a loaded
    // token.
    if (!holds_account(load_locked(), token.refresh_token)) return kGoogleNotConnected;
    if (std::string error = save_locked(token); !error.empty()) {
        // The token works whether or not it reached the disk: used until the
        // next write succeeds, so the calendar goes on; the failure is said.
        unsaved_token() = token;
        log_error("[CALENDAR] " + error + "; the renewed token is used for this run");
        return {};
    }
    // The file now holds the newest token; a copy left in memory would hide it on the next load.
    unsaved_token().reset();
    return {};
}

// True when no file is left, including when there was none: remove sets no error for a missing
// file.
bool delete_google_calendar_token() {
    std::lock_guard lock(token_file_mutex());
    unsaved_token().reset();
    const TokenPath path = google_calendar_file_path();
    if (path.path.empty()) return true;
    std::error_code ec;
    fs::remove(path.path, ec);
    return !ec;
}

// Connected means that a refresh token is stored, whether or not the access token has expired. An
// unreadable file gives the same answer as a missing one.
GoogleStatus google_calendar_status() {
    std::lock_guard lock(token_file_mutex());
    const TokenLoad load = load_locked();
    if (load.kind != TokenLoad::Kind::Token) return {};
    return {!load.token.refresh_token.empty(), load.token.email.value_or(kDefaultAccountLabel)};
}

// ---------------------------------------------------------------------------

HttpReply GoogleClient::request(const HttpRequest& r) const { return send ? send(r) : http_request(r); }
std::int64_t GoogleClient::now_seconds() const { return now ? now() : unix_now(); }

// The empty members make the client use http_request and unix_now. The configuration is taken at
// this call, so one installed later does not reach a client already made.
GoogleClient default_google_client() { return {google_config(), {}, {}}; }

// Clamping comes before the addition, so a huge lifetime cannot overflow it: INT64_MAX becomes
// kMaxTokenLifetimeSeconds. A negative one, say -5, becomes 0, and the result then lies
// kExpiryMarginSeconds before now, already expired. An absent one takes the default lifetime.
std::int64_t token_expires_at(std::int64_t now, std::optional<std::int64_t> expires_in) {
    const std::int64_t lifetime = std::clamp<std::int64_t>(expires_in.value_or(kDefaultLifetimeSeconds), 0,
                                                            kMaxTokenLifetimeSeconds);
    return now + lifetime - kExpiryMarginSeconds;
}

TokenResponseRead token_response_from_json(std::string_view text) {
    ObjectParse parsed = parse_object(text);
    if (!parsed.error.empty()) return {std::nullopt, parsed.error};
    const json& doc = parsed.value;
    TokenResponse response;
    // The one required field; for the other two, null counts as absent.
    const auto access = doc.find("access_token");
    if (access == doc.end()) return {std::nullopt, "missing field `access_token`"};
    if (!access->is_string()) return {std::nullopt, wrong_type("access_token", "a string")};
    response.access_token = access->get<std::string>();
    if (const auto it = doc.find("refresh_token"); it != doc.end() && !it->is_null()) {
        if (!it->is_string()) return {std::nullopt, wrong_type("refresh_token", "a string")};
        response.refresh_token = it->get<std::string>();
    }
    if (const auto it = doc.find("expires_in"); it != doc.end() && !it->is_null()) {
        // The number 3600 passes, while 3600.0 and the string "3600" are refused.
        if (!it->is_number_integer()) return {std::nullopt, wrong_type("expires_in", "i64")};
        // A count past the signed range is a lifetime beyond any cap.
        response.expires_in = it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX
                                  ? INT64_MAX
                                  : it->get<std::int64_t>();
    }
    return {std::move(response), {}};
}

// Any 2xx status gives the raw body, which the caller still has to parse. Without an answer, the
// transport's error is passed on as it is.
TokenPost post_token_request(const GoogleClient& client, const std::string& form) {
    HttpRequest request;
    request.method = "POST";
    request.url = client.config.token_endpoint();
    request.headers = {"Content-Type: application/x-www-form-urlencoded", "Accept: application/json"};
    request.body = form;
    request.timeout = kTokenRequestTimeout;
    request.max_bytes = kMaxTokenReplyBytes;
    const HttpReply reply = client.request(request);
    if (!reply.answered) return {false, {}, reply.error};
    if (reply.status >= 200 && reply.status < 300) return {true, reply.body, {}};
    // Names the address and status and adds at most 512 bytes of the body, so a long error page
    // does not fill the message.
    std::string error = request.url + ": status code " + std::to_string(reply.status);
    if (!reply.body.empty()) error += ": " + std::string(utf8_prefix(reply.body, kMaxErrorBodyBytes));
    return {false, {}, std::move(error), grant_revoked(reply)};
}

// Returns the failure text, empty when the token is usable. force renews even a token that has not
// expired, for a caller that knows it is no longer accepted.
std::string refresh_google_token(GoogleCalendarToken& token, const GoogleClient& client, bool force) {
    // The comparison is strict: a token that expires exactly kRefreshMarginSeconds from now is
    // already renewed.
    if (!force && token.expires_at > client.now_seconds() + kRefreshMarginSeconds) return {};
    const std::string form = encode_form({{"client_id", client.config.client_id},
                                          {"client_secret", client.config.client_secret},
                                          {"refresh_token", token.refresh_token},
                                          {"grant_type", "refresh_token"}});
    const TokenPost post = post_token_request(client, form);
    // A withdrawn grant cannot be renewed again, so the stored account goes before the error is
    // returned.
    if (post.grant_revoked) forget_account(token.refresh_token);
    if (!post.ok) return post.error;
    const TokenResponseRead read = token_response_from_json(post.body);
    if (!read.response) return read.error;
    // The caller's token changes from here on, even if the save below is refused. Its refresh
    // token is left alone, because the save compares it with the one in the file.
    token.access_token = read.response->access_token;
    token.expires_at = token_expires_at(client.now_seconds(), read.response->expires_in);
    // If the account was disconnected or replaced during the request, this returns
    // kGoogleNotConnected and writes nothing.
    return save_google_calendar_token_if_current(token);
}

}  // namespace lumox::services
