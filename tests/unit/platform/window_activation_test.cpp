#include "platform/window_activation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lumox::platform {
namespace {

// The launch's time travels at the end of a startup id (X11 startup
// notification) and of the token a launcher hands on.
TEST(LaunchTime, IsReadFromTheEndOfTheStartupIdOnly) {
    const struct {
        std::string id;
        std::optional<std::uint32_t> time;
    } cases[] = {
        {"xterm-1234-host-lumox-0_TIME58123", 58123u},
        {"_TIME0", 0u},
        {"a_TIME12_TIME4294967295", 4294967295u},
        {"gnome-shell/Lumox/4321-0-host_TIME", std::nullopt},
        {"x_TIME4294967296", std::nullopt},  // past 32 bits
        {"x_TIME12 ", std::nullopt},
        {"x_TIME-5", std::nullopt},
        {"x_TIME12ab", std::nullopt},
        {"", std::nullopt},
        {"5b0f2c6e-token", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(launch_time(c.id), c.time) << c.id;
}

}  // namespace
}  // namespace lumox::platform
