/*
 * Drives the single steps of the unlock and camera watches with scripted fakes, so no thread and
 * no real waiting is involved. The caller keeps the last seen state and passes it by reference to
 * each step, which compares it with the new reading and updates it. A script must therefore be set
 * before the first step.
 */
#include "services/watchers.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_camera.h"
#include "platform/fake/fake_lock_screen.h"

namespace lumox::services {
namespace {

using namespace std::chrono_literals;

TEST(UnlockWatch, OneEventPerLockAndFastPollingWhileLocked) {
    platform::FakeLockScreen screen;
    // Poll by poll: locked state seen, whether an unlock is reported, next pause.
    const struct { bool locked; bool unlocked; std::chrono::milliseconds sleep; } polls[] = {
        {false, false, 2000ms},  // first poll never reports
        {true, false, 100ms},
        {true, false, 100ms},
        {false, true, 2000ms},   // exactly one unlock
        {false, false, 2000ms},
        {true, false, 100ms},
        {false, true, 2000ms},
    };
    std::deque<bool> script;
    for (const auto& p : polls) script.push_back(p.locked);
    screen.script(script);
    bool locked = false;
    for (const auto& p : polls) {
        // Set anew for each poll, so a step that leaves it alone cannot pass with the previous
        // pause.
        std::chrono::milliseconds sleep{0};
        EXPECT_EQ(unlock_watch_step(screen, locked, sleep), p.unlocked);
        EXPECT_EQ(sleep, p.sleep);
    }
}

// The state starts as unlocked although the screen is locked: the first step only takes note, the
// second reports.
TEST(UnlockWatch, LockedAtStartUpThenUnlockedReportsOnce) {
    platform::FakeLockScreen screen;
    screen.script({true, false});
    bool locked = false;
    std::chrono::milliseconds sleep{0};
    EXPECT_FALSE(unlock_watch_step(screen, locked, sleep));
    EXPECT_TRUE(unlock_watch_step(screen, locked, sleep));
}

// An empty optional means nothing to post.
TEST(CameraWatch, ReportsChangesOnly) {
    platform::FakeCamera camera;
    const struct { bool in_use; std::optional<bool> reported; } polls[] = {
        {false, std::nullopt},  // the first poll posts only when in use
        {true, true},
        {true, std::nullopt},   // a second application changes nothing
        {false, false},
        {false, std::nullopt},
    };
    std::deque<bool> script;
    for (const auto& p : polls) script.push_back(p.in_use);
    camera.script(script);
    bool in_use = false;
    for (const auto& p : polls) EXPECT_EQ(camera_watch_step(camera, in_use), p.reported);
}

}  // namespace
}  // namespace lumox::services
