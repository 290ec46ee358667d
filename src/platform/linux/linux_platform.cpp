#include "platform/linux/linux_folders.h"
#include "platform/platform.h"

namespace lumox::platform {

Platform linux_platform() {
    Platform p;
    p.folders = std::make_shared<LinuxFolders>();
    return p;
}

}  // namespace lumox::platform
