#pragma once
// Where the web services live is installation configuration, not a setting:
// each service has a built-in public base address that one environment
// variable replaces (tests point it at a fake server on 127.0.0.1).
#include <string>
#include <string_view>

namespace lumox::services {

// The maker's web site, with no path (LUMOX_SITE_URL replaces it).
inline constexpr std::string_view kDefaultSiteAddress = "https://lumox.app";

// The value of the environment variable `variable` when set and not empty,
// else `fallback`; trailing "/" dropped either way.
std::string service_base_address(const char* variable, std::string_view fallback);

}  // namespace lumox::services
