#pragma once
// The HTTP client of every download (update manifest, calendar files, lyrics,
// the Google APIs): the transport of platform/http_module.h, whose libcurl
// side is the module lumox_http.so (src/modules/http). The program runs each
// request in the helper process beside it (http_helper_transport.h), so that
// neither its start nor the rest of its day carries libcurl and the TLS,
// Kerberos, LDAP and compression libraries behind it; the tests load the
// module itself.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/http_request.h"

namespace lumox::services {

using platform::HttpModuleEntry;
using platform::HttpOutcome;
using platform::HttpTransfer;
using platform::HttpTransport;
using platform::kHttpInterfaceVersion;
using platform::kHttpModuleEntry;
using platform::kHttpModuleFile;
using platform::UrlParts;

// A transport, or why there is none.
struct HttpClient {
    HttpTransport* transport = nullptr;
    std::string error;
};

// Loads the module from the first of `folders` that holds it. Blocks while
// it loads: worker threads only.
HttpClient load_http_module(const std::vector<std::filesystem::path>& folders);

// The client every request uses: the one installed with use_http_client,
// else the helper process beside the module of platform::module_folders(),
// looked for on the first call. A module or helper that is missing is logged
// once with "[HTTP-ERROR]"; every request then fails with the error.
HttpClient http_client();
void use_http_client(HttpClient client);

// The failure text of a request made without a client.
std::string no_http_client_text(const std::string& error);

// One transfer through http_client(): its outcome, or a failed one (not
// completed, with the reason) when there is no client or the transfer did not
// finish. Blocks: worker threads only.
HttpOutcome perform_one(const HttpTransfer& transfer);

}  // namespace lumox::services
