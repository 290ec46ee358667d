#pragma once
// What the program and its HTTP module (lumox_http.so, src/modules/http: the
// client on libcurl) share: plain structs and one abstract class, built by
// the same compiler in one build. The program runs the module in a helper
// process (http_helper.h); the tests load it themselves.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumox::platform {

// One blocking request with the common client set-up (http and https only,
// TLS checked, one time limit for the whole transfer, the body capped): no
// redirects followed, no headers but the caller's.
struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    std::chrono::milliseconds timeout{10000};
    std::size_t max_bytes = 4u * 1024u * 1024u;
};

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

}  // namespace lumox::platform
