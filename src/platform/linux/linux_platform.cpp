#include "platform/linux/desktop_icons.h"
#include "platform/linux/linux_folders.h"
#include "platform/linux/mpris_sessions.h"
#include "platform/platform.h"

namespace lumox::platform {

Platform linux_platform() {
    Platform p;
    p.folders = std::make_shared<LinuxFolders>();
    p.media_sessions = linux_media_sessions();
    p.app_icons = std::make_shared<DesktopIcons>();
    return p;
}

}  // namespace lumox::platform
