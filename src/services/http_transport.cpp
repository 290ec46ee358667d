/*
 * Holds the process's one HTTP client and runs single transfers through it. perform_one asks
 * http_client, which looks for the helper when no client is set and keeps the result, even a
 * failed one, until use_http_client replaces it. load_http_module instead gives a client that runs
 * inside this process, for a caller to install.
 */
#include "services/http_transport.h"

#include <mutex>

#include "platform/modules.h"
#include "services/http_helper_transport.h"
#include "util/log.h"

namespace lumox::services {
namespace {

struct ClientSlot {
    std::mutex mutex;
    std::optional<HttpClient> client;  // empty until the first request or use_http_client
};

ClientSlot& client_slot() {
    static ClientSlot s;
    return s;
}

}  // namespace

HttpClient load_http_module(const std::vector<std::filesystem::path>& folders) {
    const platform::ModuleEntry entry = platform::open_module(kHttpModuleFile, kHttpModuleEntry, folders);
    if (!entry.function) return {nullptr, entry.error};
    HttpTransport* transport = reinterpret_cast<HttpModuleEntry>(entry.function)(kHttpInterfaceVersion);
    if (!transport) return {nullptr, std::string(kHttpModuleFile) + " was built for another version of Lumox"};
    return {transport, {}};
}

HttpClient http_client() {
    ClientSlot& s = client_slot();
    std::lock_guard lock(s.mutex);
    // The lock is held during the search, so threads arriving together wait for one search and
    // share its result.
    if (!s.client) {
        s.client = find_http_helper(platform::module_folders());
        if (!s.client->transport) log_error("[HTTP-ERROR] The HTTP client could not be loaded: " + s.client->error);
    }
    return *s.client;
}

void use_http_client(HttpClient client) {
    ClientSlot& s = client_slot();
    std::lock_guard lock(s.mutex);
    s.client = std::move(client);
}

std::string no_http_client_text(const std::string& error) { return "the HTTP client could not be loaded: " + error; }

HttpOutcome perform_one(const HttpTransfer& transfer) {
    HttpOutcome failed;
    // A copy, so the slot's lock is free during the transfer and a client installed meanwhile
    // serves later requests only.
    const HttpClient client = http_client();
    if (!client.transport) {
        failed.error = no_http_client_text(client.error);
        return failed;
    }
    std::vector<HttpOutcome> outcomes = client.transport->perform({transfer});
    if (outcomes.empty()) {
        failed.error = "the transfer did not finish";
        return failed;
    }
    return std::move(outcomes.front());
}

}  // namespace lumox::services
