#pragma once
// The lock-screen and camera watchers: threads that read the machine when
// it tells of a change (or poll it where it tells nothing) and report
// changes through the callbacks they are given (which post to the UI
// thread). They own no shared state; each keeps its last observation.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/camera.h"
#include "platform/lock_screen.h"

namespace lumox::services {

inline constexpr std::chrono::milliseconds kUnlockedPoll{2000};
inline constexpr std::chrono::milliseconds kLockedPoll{100};
// The camera is read again when its backend tells of a change, at the
// latest after this long (a backend that is told of nothing reads it every
// Camera::change_poll_ms).
inline constexpr std::chrono::milliseconds kCameraPoll{std::chrono::hours(1)};

// One poll of the lock screen. locked is the watcher's memory of the
// previous poll. Returns whether the screen was unlocked since then, and
// sets sleep to the pause before the next poll where the lock screen tells
// of no change.
bool unlock_watch_step(platform::LockScreen& screen, bool& locked, std::chrono::milliseconds& sleep);

// One poll of the camera; returns the new state when it changed.
std::optional<bool> camera_watch_step(platform::Camera& camera, bool& in_use);

// Endless watcher threads, started once (detached).
// On each unlock: play_unlock_sound, then post_unlocked.
void start_unlock_watcher(std::shared_ptr<platform::LockScreen> screen, std::function<void()> play_unlock_sound,
                          std::function<void()> post_unlocked);
void start_camera_watcher(std::shared_ptr<platform::Camera> camera, std::function<void(bool)> post_in_use);

}  // namespace lumox::services
