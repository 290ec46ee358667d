// The .ics download: one blocking libcurl GET with a time-out, TLS checks,
// an allow-list of protocols for the address and every redirect, and a cap
// on the body size.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include "services/calendar_sync.h"
#include "services/http_body.h"

namespace lumox::services {
namespace {

constexpr long kMaxRedirects = 5;

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mib = 1024u * 1024u;
    if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    return std::to_string(bytes) + " bytes";
}


IcsDownload failure(std::string text) { return {false, {}, std::move(text)}; }

}  // namespace

std::optional<std::string> ics_request_address(std::string_view address) {
    const std::size_t sep = address.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    const std::string scheme = lower_ascii(address.substr(0, sep));
    const std::string_view rest = address.substr(sep + 3);
    if (rest.empty()) return std::nullopt;
    if (scheme == "http" || scheme == "https") return std::string(address);
    if (scheme == "webcal") return "https://" + std::string(rest);
    return std::nullopt;
}

IcsDownload download_ics(std::string_view address, const IcsDownloadLimits& limits) {
    const std::optional<std::string> url = ics_request_address(address);
    if (!url) return failure("unsupported address; only http, https and webcal addresses are fetched");

    ensure_curl_ready();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return failure("the HTTP client could not be started");

    CappedBody sink;
    sink.limit = limits.max_bytes;
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    set_request_basics(h, limits.timeout, sink, error);
    curl_easy_setopt(h, CURLOPT_URL, url->c_str());
    // A private calendar address is a secret: once on https, a redirect may
    // not carry it on in the clear.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, url->rfind("https:", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);

    const CURLcode rc = curl_easy_perform(h);
    if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED)
        return failure("the calendar file is larger than " + size_text(limits.max_bytes));
    if (rc != CURLE_OK) return failure(error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(rc)));

    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code > 299) return failure("HTTP status " + std::to_string(code));
    return {true, std::move(sink.body), {}};
}

}  // namespace lumox::services
