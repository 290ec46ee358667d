/*
 * Holds the process-wide Platform behind a mutex, built on the first call of current unless
 * install came earlier. A reference from current is valid until the next install replaces the
 * object.
 */
#include "platform/platform.h"

#include <mutex>

namespace lumox::platform {
namespace {
std::mutex& platform_mutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<Platform>& slot() {
    static std::unique_ptr<Platform> p;
    return p;
}
}  // namespace

Platform& current() {
    std::lock_guard lock(platform_mutex());
    if (!slot()) slot() = std::make_unique<Platform>(linux_platform());
    return *slot();
}

void install(Platform platform) {
    std::lock_guard lock(platform_mutex());
    slot() = std::make_unique<Platform>(std::move(platform));
}

}  // namespace lumox::platform
