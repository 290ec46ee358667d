#pragma once
// The values of one Google sign-in that prove the answer belongs to it: the
// PKCE code verifier with its S256 challenge and the random state, the
// consent-page address that carries them, and the page the browser gets back.
#include <cstddef>
#include <string>
#include <string_view>

#include "services/google_config.h"

namespace lumox::services {

inline constexpr std::size_t kCodeVerifierLength = 64;
inline constexpr std::size_t kStateLength = 32;
inline constexpr const char* kRedirectPath = "/oauth2redirect";
inline constexpr const char* kCalendarScopes =
    "openid email https://www.googleapis.com/auth/calendar.readonly";

// `length` characters drawn uniformly from A-Z a-z 0-9 with the operating
// system's secure generator.
std::string random_alphanumeric(std::size_t length);

// base64url (no padding) of the SHA-256 of the verifier's bytes: 43 characters.
std::string code_challenge_s256(std::string_view verifier);

// "http://127.0.0.1:<port>/oauth2redirect".
std::string loopback_redirect_address(unsigned port);

// The consent-page address: the authorisation endpoint with client_id,
// redirect_uri, response_type=code, scope, access_type=offline,
// prompt=consent, code_challenge, code_challenge_method=S256 and state, in
// this order, each value percent-encoded.
std::string authorization_request_address(const GoogleServiceConfig& config, std::string_view redirect,
                                          std::string_view challenge, std::string_view state);

// The whole HTTP answer to the browser: status line, Content-Type text/html
// in UTF-8, Content-Length, and the message HTML-escaped as the body.
std::string browser_reply(std::string_view message, int status = 200);

}  // namespace lumox::services
