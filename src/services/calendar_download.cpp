// The .ics download: one blocking GET with a time-out, TLS checks, an
// allow-list of protocols for the address and every redirect, and a cap on
// the body size.
#include <string>

#include "services/calendar_download.h"
#include "services/http_transport.h"
#include "util/text.h"

namespace lumox::services {
namespace {

constexpr long kMaxRedirects = 5;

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
    const std::string scheme = ascii_lower(address.substr(0, sep));
    const std::string_view rest = address.substr(sep + 3);
    if (rest.empty()) return std::nullopt;
    if (scheme == "http" || scheme == "https") return std::string(address);
    if (scheme == "webcal") return "https://" + std::string(rest);
    return std::nullopt;
}

IcsDownload download_ics(std::string_view address, const IcsDownloadLimits& limits) {
    const std::optional<std::string> url = ics_request_address(address);
    if (!url) return failure("unsupported address; only http, https and webcal addresses are fetched");

    HttpTransfer transfer;
    transfer.url = *url;
    transfer.timeout = limits.timeout;
    transfer.max_bytes = limits.max_bytes;
    // A private calendar address is a secret: once on https, a redirect may
    // not carry it on in the clear.
    transfer.redirect_protocols = url->rfind("https:", 0) == 0 ? "https" : "http,https";
    transfer.max_redirects = kMaxRedirects;
    HttpOutcome outcome = perform_one(transfer);
    if (outcome.too_large) return failure("the calendar file is larger than " + size_text(limits.max_bytes));
    if (!outcome.completed) return failure(std::move(outcome.error));
    if (outcome.status < 200 || outcome.status > 299) return failure("HTTP status " + std::to_string(outcome.status));
    return {true, std::move(outcome.body), {}};
}

}  // namespace lumox::services
