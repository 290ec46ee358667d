#pragma once
// The HTTP client of every download (update manifest, calendar files, lyrics,
// the Google APIs) behind one small interface. Its libcurl side is the module
// lumox_http.so (src/modules/http). The program runs each request in the
// helper process beside it (http_helper_transport.h), so that neither its
// start nor the rest of its day carries libcurl and the TLS, Kerberos, LDAP
// and compression libraries behind it; the tests load the module itself.
//
// This header (with the request's plain structs of http_request.h) is all
// that the module and the program share: plain structs and one abstract
// class, built by the same compiler in one build.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/http_request.h"

namespace lumox::services {

// One transfer: a request and the client set-up some downloads need beyond
// it. Every transfer also gets the program's common client set-up: http and
// https only, one time limit for the whole transfer, no signals (worker
// threads), the server's certificate and name checked, the body collected up
// to max_bytes.
struct HttpTransfer : HttpRequest {
    std::string extra_ca_file;          // a PEM file of authorities trusted in place of the system's
    long max_redirects = 0;             // 0: a redirect is not followed
    std::string redirect_protocols = "http,https";
    std::string user_agent;             // empty: none sent
    bool any_encoding = false;          // accept every content encoding the client can decode
    std::vector<std::string> resolve;   // "host:port:address[,address]": connect there only
    bool ipv4_only = false;
    bool no_proxy = false;
    bool fail_on_error = false;         // a status of 400 or more ends the transfer with an error
};

struct HttpOutcome {
    std::size_t index = 0;   // of its transfer in the list
    bool completed = false;  // the transfer ended without an error of the client's
    bool too_large = false;  // the body was longer than max_bytes (completed is false)
    long status = 0;         // the last response's status, when completed
    std::string body;
    std::string error;  // the client's text when not completed
};

// An address as the client splits it: an IPv6 host keeps its brackets, a
// missing port is the scheme's.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Runs every transfer at once and returns when the last one has ended:
    // one outcome each, in the order they ended. Blocks the calling thread.
    virtual std::vector<HttpOutcome> perform(const std::vector<HttpTransfer>& transfers) = 0;
    // Nothing when the client cannot read the address.
    virtual std::optional<UrlParts> split_url(const std::string& url) = 0;
};

// The module's file and its entry: `HttpTransport* lumox_http_transport(int
// interface_version)`, null when the module was built for another version of
// this header. The transport lives as long as the process.
inline constexpr const char* kHttpModuleFile = "lumox_http.so";
inline constexpr const char* kHttpModuleEntry = "lumox_http_transport";
inline constexpr int kHttpInterfaceVersion = 1;
using HttpModuleEntry = HttpTransport* (*)(int interface_version);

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
