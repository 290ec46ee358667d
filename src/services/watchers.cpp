/*
 * Each watcher loops on its own detached thread: a step function compares the present state with
 * the last one seen, a change goes to the callbacks on that same thread, and wait_for_change then
 * pauses the loop. Empty callbacks are skipped.
 */
#include "services/watchers.h"

#include <thread>

#include "util/spawn.h"

namespace lumox::services {

bool unlock_watch_step(platform::LockScreen& screen, bool& locked, std::chrono::milliseconds& sleep) {
    if (screen.is_locked()) {
        locked = true;
        sleep = kLockedPoll;
        return false;
    }
    // The old memory is taken before it is cleared, so the first unlocked poll after a locked one
    // returns true and the next returns false.
    const bool unlocked = locked;
    locked = false;
    sleep = kUnlockedPoll;
    return unlocked;
}

std::optional<bool> camera_watch_step(platform::Camera& camera, bool& in_use) {
    const bool now = camera.in_use();
    if (now == in_use) return std::nullopt;
    in_use = now;
    return now;
}

void start_unlock_watcher(std::shared_ptr<platform::LockScreen> screen, std::function<void()> play_unlock_sound,
                          std::function<void()> post_unlocked) {
    if (!screen) return;
    // The captured shared_ptr keeps the lock screen alive for as long as the endless thread uses
    // it.
    spawn_detached([screen, play = std::move(play_unlock_sound), post = std::move(post_unlocked)] {
        bool locked = false;
        std::chrono::milliseconds sleep{0};
        for (;;) {
            if (unlock_watch_step(*screen, locked, sleep)) {
                if (play) play();
                if (post) post();
            }
            (void)screen->wait_for_change(sleep);
        }
    });
}

void start_camera_watcher(std::shared_ptr<platform::Camera> camera, std::function<void(bool)> post_in_use) {
    if (!camera) return;
    spawn_detached([camera, post = std::move(post_in_use)] {
        // Starting from false means a camera already in use is reported on the first pass.
        bool in_use = false;
        for (;;) {
            if (auto changed = camera_watch_step(*camera, in_use); changed && post) post(*changed);
            (void)camera->wait_for_change(kCameraPoll);
        }
    });
}

}  // namespace lumox::services
