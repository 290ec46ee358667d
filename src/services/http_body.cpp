/*
 * Readies libcurl handles so that a response lands in a CappedBody: set_request_basics ties
 * append_capped_body, the sink and the error buffer to the handle, so both must outlive its
 * transfers.
 */
#include "services/http_body.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace lumox::services {

void ensure_curl_ready() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t append_capped_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<CappedBody*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never grows past limit: with a limit of 10 and 8 bytes
    // held, a chunk of 2 fits, while one of 3 ends the transfer and leaves the 8.
    if (sink->body.size() + bytes > sink->limit) {
        sink->too_large = true;
        return 0;  // makes the client stop with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

void set_request_basics(CURL* h, std::chrono::milliseconds timeout, CappedBody& sink, char* error,
                        const std::string& extra_ca_file) {
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-up time-outs
    // libcurl reads 0 as no time limit, so a zero or negative timeout becomes 1 ms.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 1)));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extra_ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, extra_ca_file.c_str());
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append_capped_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
}

}  // namespace lumox::services
