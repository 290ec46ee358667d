#pragma once
// Downloading a calendar file (.ics) from an address of the settings.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumox::services {

struct IcsDownloadLimits {
    std::chrono::milliseconds timeout{5000};  // whole request, redirects included
    std::size_t max_bytes = 8u * 1024u * 1024u;
};

struct IcsDownload {
    bool ok = false;
    std::string body;   // the reply body, when ok
    std::string error;  // the client's or the system's error text, when not
};

// The address actually requested for a calendar address from the settings:
// http and https as they stand, webcal as https; nothing for any other scheme
// (file:, ftp:, a bare path ...), so a settings value can never make the
// program read a local file or speak another protocol.
std::optional<std::string> ics_request_address(std::string_view address);

// GET of the address with no header of our own, TLS verified, redirects
// (at most 5) followed only to http and https, the body capped at max_bytes.
// A reply outside 2xx is a failure. Blocks for up to the time-out.
IcsDownload download_ics(std::string_view address, const IcsDownloadLimits& limits = {});

}  // namespace lumox::services
