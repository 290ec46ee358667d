#pragma once
// One blocking HTTP request with the program's common client set-up (http
// and https only, TLS checked, one time limit for the whole transfer, the
// body capped), for the web APIs that answer JSON: no redirects followed, no
// headers but the caller's.
#include <string>

#include "platform/http_module.h"

namespace lumox::services {

using platform::HttpRequest;

struct HttpReply {
    bool answered = false;  // a status line came back and the body was read whole
    long status = 0;
    std::string body;
    std::string error;  // the client's text when !answered
};

HttpReply http_request(const HttpRequest& request);

}  // namespace lumox::services
