#pragma once
// Where the Google services live and which OAuth client the program signs in
// as: installation configuration, read once at start-up from one small JSON
// file. Nothing here is built in but Google's public addresses; the client id
// and secret come only from the file (see README, "Google Calendar").
//
//   {"client_id": "...", "client_secret": "...",
//    "auth_base": "https://accounts.google.com",
//    "token_base": "https://oauth2.googleapis.com",
//    "userinfo_base": "https://openidconnect.googleapis.com",
//    "calendar_base": "https://www.googleapis.com"}
//
// Every key is optional; a missing base keeps Google's address.
#include <filesystem>
#include <string>
#include <string_view>

namespace lumox::services {

inline constexpr const char* kGoogleConfigVariable = "LUMOX_GOOGLE_CONFIG";
inline constexpr const char* kGoogleConfigFileName = "google_client.json";

struct GoogleServiceConfig {
    std::string client_id;
    std::string client_secret;
    std::string auth_base = "https://accounts.google.com";
    std::string token_base = "https://oauth2.googleapis.com";
    std::string userinfo_base = "https://openidconnect.googleapis.com";
    std::string calendar_base = "https://www.googleapis.com";

    std::string authorization_endpoint() const { return auth_base + "/o/oauth2/v2/auth"; }
    std::string token_endpoint() const { return token_base + "/token"; }
    std::string userinfo_endpoint() const { return userinfo_base + "/v1/userinfo"; }
};

struct GoogleConfigRead {
    GoogleServiceConfig config;
    std::string problem;  // empty when the file was read whole or is absent
};

// The values of a configuration text; a key of the wrong type, or text that
// is not a JSON object, is named in problem and leaves the defaults.
GoogleConfigRead google_config_from_json(std::string_view text);

// The file named by LUMOX_GOOGLE_CONFIG when set, else google_client.json in
// the settings folder.
std::filesystem::path google_config_path();

// Reads the file (regular files only, a few KiB at most); a missing file
// gives the defaults without a problem.
GoogleConfigRead read_google_config(const std::filesystem::path& path);

// The configuration every Google request uses: the defaults until main
// installs the one read at start-up.
GoogleServiceConfig google_config();
void install_google_config(GoogleServiceConfig config);

}  // namespace lumox::services
