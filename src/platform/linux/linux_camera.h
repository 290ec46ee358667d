#pragma once
#include <filesystem>
#include <string>

#include "platform/camera.h"

namespace lumox::platform {

// A camera is in use while some process holds a video capture device open:
// one of <proc>/<pid>/fd/* links to /dev/video*. Only this user's processes
// can be looked into, which is what the indicator is about.
class LinuxCamera : public Camera {
public:
    explicit LinuxCamera(std::filesystem::path proc_root = "/proc",
                         std::string device_prefix = "/dev/video");
    bool in_use() override;

private:
    std::string proc_root_;
    std::string device_prefix_;
};

}  // namespace lumox::platform
