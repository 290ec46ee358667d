#pragma once
// The request line of what a browser (or any local program) sends to the
// sign-in listener: "GET /oauth2redirect?state=...&code=... HTTP/1.1".
#include <string>
#include <string_view>

namespace lumox::services {

struct LoopbackRequest {
    std::string method;  // "GET"
    std::string path;    // before the "?"
    std::string query;   // after it, raw
};

// The first line of head (up to its line feed, a carriage return before it
// dropped), split at its first two spaces; all empty without a space.
LoopbackRequest loopback_request(std::string_view head);

}  // namespace lumox::services
