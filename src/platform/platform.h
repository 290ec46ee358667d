#pragma once
// The facilities the system uses from the machine, one interface each. The
// program gets the Linux implementations; tests build a Platform of fakes.
#include <memory>

#include "platform/app_icons.h"
#include "platform/folders.h"
#include "platform/media_sessions.h"

namespace lumox::platform {

struct Platform {
    std::shared_ptr<Folders> folders;
    std::shared_ptr<MediaSessions> media_sessions;
    std::shared_ptr<AppIcons> app_icons;
};

// The real facilities of this machine.
Platform linux_platform();

// The process-wide platform: the real one unless a test installed another.
Platform& current();
void install(Platform platform);

}  // namespace lumox::platform
