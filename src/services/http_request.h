#pragma once
// One blocking HTTP request with the program's common client set-up (http
// and https only, TLS checked, one time limit for the whole transfer, the
// body capped), for the web APIs that answer JSON: no redirects followed, no
// headers but the caller's.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace lumox::services {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    std::chrono::milliseconds timeout{10000};
    std::size_t max_bytes = 4u * 1024u * 1024u;
};

struct HttpReply {
    bool answered = false;  // a status line came back and the body was read whole
    long status = 0;
    std::string body;
    std::string error;  // the client's text when !answered
};

HttpReply http_request(const HttpRequest& request);

}  // namespace lumox::services
