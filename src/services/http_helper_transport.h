#pragma once
// The program's HTTP transport: every call runs in a short-lived helper
// process (lumox-http, beside the module) that loads the module, serves the
// call and ends. libcurl and the TLS libraries behind it (some 7 MiB) are so
// never part of the program, which checks for updates every few hours and
// would otherwise carry them all day.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/http_transport.h"
#include "platform/http_wire.h"

namespace lumox::services {

using platform::HttpAnswer;
using platform::HttpCall;
using platform::kHttpHelperFile;

class HelperHttpTransport final : public HttpTransport {
public:
    // start_allowance: how long a helper may take beyond its transfers' own
    // time limits (starting, loading the module) before it is ended.
    HelperHttpTransport(std::filesystem::path helper, std::filesystem::path module,
                        std::chrono::milliseconds start_allowance = std::chrono::milliseconds(5000));
    std::vector<HttpOutcome> perform(const std::vector<HttpTransfer>& transfers) override;
    std::optional<UrlParts> split_url(const std::string& url) override;

private:
    // The helper's answer, or nothing with the reason in error.
    std::optional<HttpAnswer> call(const HttpCall& call, std::chrono::milliseconds limit, std::string& error) const;

    std::filesystem::path helper_;
    std::filesystem::path module_;
    std::chrono::milliseconds start_allowance_;
};

// The module and the helper beside it, first found in `folders`; the
// transport lives as long as the process. The error names what is missing.
HttpClient find_http_helper(const std::vector<std::filesystem::path>& folders);

}  // namespace lumox::services
