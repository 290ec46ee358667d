/*
 * Finds, reads and parses the settings for the Google services, and separately keeps the installed
 * copy that the process shares. Reading does not install: the caller passes the result on itself.
 * The installed copy is guarded by a mutex and handed out by value, so a later installation does
 * not change a copy already taken.
 */
#include "services/google_config.h"

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>

#include "settings/store.h"
#include "util/regular_file.h"

namespace lumox::services {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;

std::mutex& config_mutex() {
    static std::mutex m;
    return m;
}

GoogleServiceConfig& installed() {
    static GoogleServiceConfig config;
    return config;
}

void drop_trailing_slashes(std::string& base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
}

}  // namespace

GoogleConfigRead google_config_from_json(std::string_view text) {
    GoogleConfigRead read;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object
    // either, so the next test catches both cases.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        read.problem = "is not a JSON object";
        return read;
    }
    struct Field {
        const char* key;
        std::string GoogleServiceConfig::*member;
        bool base;
    };
    static constexpr Field kFields[] = {
        {"client_id", &GoogleServiceConfig::client_id, false},
        {"client_secret", &GoogleServiceConfig::client_secret, false},
        {"auth_base", &GoogleServiceConfig::auth_base, true},
        {"token_base", &GoogleServiceConfig::token_base, true},
        {"userinfo_base", &GoogleServiceConfig::userinfo_base, true},
        {"calendar_base", &GoogleServiceConfig::calendar_base, true},
    };
    for (const Field& field : kFields) {
        const auto it = doc.find(field.key);
        if (it == doc.end()) continue;
        if (!it->is_string()) {
            // Problems are gathered, joined by "; ", and the remaining fields are still read, so a
            // result can hold both values and a problem.
            read.problem += std::string(read.problem.empty() ? "" : "; ") + field.key + " is not a text";
            continue;
        }
        std::string value = it->get<std::string>();
        if (field.base) drop_trailing_slashes(value);
        // An address that is empty, or was only slashes, leaves the default in place. The client
        // fields may be set to empty.
        if (field.base && value.empty()) continue;
        read.config.*field.member = std::move(value);
    }
    return read;
}

std::filesystem::path google_config_path() {
    const char* value = std::getenv(kGoogleConfigVariable);
    // A variable that is set but empty counts as not set.
    if (value && *value) return value;
    return settings::settings_path().parent_path() / kGoogleConfigFileName;
}

GoogleConfigRead read_google_config(const std::filesystem::path& path) {
    const FileRead file = read_regular_file(path, kMaxConfigBytes);
    // A missing file is no problem: the defaults come back with no text.
    if (file.status == FileRead::Status::Missing) return {};
    if (!file.ok()) return {{}, file.problem};
    return google_config_from_json(file.bytes);
}

GoogleServiceConfig google_config() {
    std::lock_guard lock(config_mutex());
    return installed();
}

void install_google_config(GoogleServiceConfig config) {
    std::lock_guard lock(config_mutex());
    installed() = std::move(config);
}

}  // namespace lumox::services
