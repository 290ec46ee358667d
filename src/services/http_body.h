#pragma once
// What the two HTTP downloads (update manifest, calendar file) share with
// libcurl: the one-time client set-up and a response body with a size cap.
#include <cstddef>
#include <string>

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

}  // namespace lumox::services
