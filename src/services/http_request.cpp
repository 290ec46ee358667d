#include "services/http_request.h"

#include <curl/curl.h>

#include <memory>

#include "services/http_body.h"

namespace lumox::services {

HttpReply http_request(const HttpRequest& request) {
    HttpReply reply;
    ensure_curl_ready();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        reply.error = "the HTTP client could not be started";
        return reply;
    }
    CappedBody sink;
    sink.limit = request.max_bytes;
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    set_request_basics(h, request.timeout, sink, error);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    for (const std::string& header : request.headers) headers.reset(curl_slist_append(headers.release(), header.c_str()));
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode rc = curl_easy_perform(h);
    if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
        reply.error = "the reply is larger than " + std::to_string(request.max_bytes) + " bytes";
        return reply;
    }
    if (rc != CURLE_OK) {
        reply.error = error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(rc));
        return reply;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.answered = true;
    reply.body = std::move(sink.body);
    return reply;
}

}  // namespace lumox::services
