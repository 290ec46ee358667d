#pragma once
// What the HTTP downloads (update manifest, calendar file, lyrics) share with
// libcurl: the one-time client set-up, the options every request carries and
// a response body with a size cap.
#include <chrono>
#include <cstddef>
#include <string>

typedef void CURL;

namespace lumox::services {

// Sets the client up once; the program also does it at start, before any
// thread runs (this keeps tests and tools that skip main working).
void ensure_curl_ready();

// The response body, collected up to `limit` bytes; a longer body stops the
// transfer and sets too_large.
struct CappedBody {
    std::string body;
    std::size_t limit = 0;
    bool too_large = false;
};

// The client's write callback for a CappedBody passed as its user data.
std::size_t append_capped_body(char* data, std::size_t size, std::size_t count, void* body);

// What every request of the program sets on its handle: http and https
// only, one time limit for the whole transfer, no signals (worker threads),
// the server's certificate and name checked (extra_ca_file, when given, is
// the PEM file of authorities to trust in place of the system's), the body
// collected into `sink` with its cap (sink.limit), and the client's error
// text written to `error` (at least CURL_ERROR_SIZE bytes). Redirects, proxies and name
// resolution stay each caller's choice.
void set_request_basics(CURL* handle, std::chrono::milliseconds timeout, CappedBody& sink, char* error,
                        const std::string& extra_ca_file = {});

}  // namespace lumox::services
