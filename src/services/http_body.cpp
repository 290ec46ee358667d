#include "services/http_body.h"

#include <curl/curl.h>

#include <mutex>

namespace lumox::services {

void ensure_curl_ready() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t append_capped_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<CappedBody*>(user);
    const std::size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->limit) {
        sink->too_large = true;
        return 0;  // makes the client stop with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

}  // namespace lumox::services
