#pragma once
// The facilities the system uses from the machine, one interface each. The
// program gets the Linux implementations; tests build a Platform of fakes.
#include <memory>

#include "platform/app_icons.h"
#include "platform/camera.h"
#include "platform/caps_lock.h"
#include "platform/file_chooser.h"
#include "platform/folders.h"
#include "platform/global_hotkeys.h"
#include "platform/keep_awake.h"
#include "platform/lock_screen.h"
#include "platform/island_window.h"
#include "platform/media_sessions.h"
#include "platform/power.h"
#include "platform/system_stats.h"
#include "platform/opener.h"
#include "platform/screen_capture.h"
#include "platform/sound_output.h"
#include "platform/widget_window.h"
#include "platform/window_drops.h"

namespace lumox::platform {

struct Platform {
    std::shared_ptr<Folders> folders;
    std::shared_ptr<MediaSessions> media_sessions;
    std::shared_ptr<AppIcons> app_icons;
    std::shared_ptr<Power> power;
    std::shared_ptr<SystemStats> system_stats;
    std::shared_ptr<CapsLock> caps_lock;
    std::shared_ptr<LockScreen> lock_screen;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<KeepAwake> keep_awake;
    std::shared_ptr<SoundOutput> sound_output;
    std::shared_ptr<Opener> opener;
    std::shared_ptr<FileChooser> file_chooser;
    std::shared_ptr<ScreenCapture> screen_capture;
    std::shared_ptr<IslandWindowSystem> island_window;
    std::shared_ptr<GlobalHotkeys> hotkeys;
    std::shared_ptr<WidgetWindowSystem> widget_window;
    std::shared_ptr<WindowDrops> window_drops;
};

// The real facilities of this machine.
Platform linux_platform();

// The process-wide platform: the real one unless a test installed another.
Platform& current();
void install(Platform platform);

}  // namespace lumox::platform
