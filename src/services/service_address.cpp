/*
 * Chooses between an environment variable and a fallback, then trims the end so that a path
 * starting with "/" can follow.
 */
#include "services/service_address.h"

#include <cstdlib>

namespace lumox::services {

std::string service_base_address(const char* variable, std::string_view fallback) {
    const char* value = std::getenv(variable);
    std::string base = value && *value ? std::string(value) : std::string(fallback);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace lumox::services
