// What reaches the sign-in listener on 127.0.0.1: any local program (or a
// web page the browser shows) can send it. The request line splits into a
// method, path and query taken from its first line only, and the values read
// from the query are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "services/loopback_request.h"
#include "services/url_encoding.h"
#include "util/utf8.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    const LoopbackRequest r = loopback_request(head);
    const std::string_view line = head.substr(0, head.find('\n'));
    if (line.find(' ') == std::string_view::npos) {
        lumox::fuzz::require(r.method.empty() && r.path.empty() && r.query.empty(), "no space, no request");
        return 0;
    }
    std::string rebuilt = r.method + " " + r.path;
    if (!r.query.empty()) rebuilt += "?" + r.query;
    lumox::fuzz::require(line.starts_with(rebuilt), "the parts are the first line's, in order");
    lumox::fuzz::require(r.method.find(' ') == std::string::npos && r.query.find(' ') == std::string::npos,
                         "the method and the query end at a space");
    for (const std::string* part : {&r.method, &r.path, &r.query})
        lumox::fuzz::require(part->find('\n') == std::string::npos, "no part reaches past the first line");
    lumox::fuzz::require(r.path.find('?') == std::string::npos && r.path.find(' ') == std::string::npos,
                         "the path ends at its query or its space");
    for (const char* key : {"state", "code", "error"})
        if (const auto value = query_param(r.query, key))
            lumox::fuzz::require(lumox::valid_utf8(*value), "a query value is UTF-8");
    return 0;
}
