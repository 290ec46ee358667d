#pragma once
#include <filesystem>
#include <string>

#include "platform/camera.h"

namespace lumox::platform {

// A camera is in use while some process holds a video capture device open:
// one of <proc>/<pid>/fd/* links to /dev/video*. Only this user's processes
// can be looked into, which is what the indicator is about.
//
// Walking every process's open files is the costly part, so it is skipped
// while the device folder holds no video device at all (most desktops).
class LinuxCamera : public Camera {
public:
    explicit LinuxCamera(std::filesystem::path proc_root = "/proc",
                         std::string device_prefix = "/dev/video",
                         std::filesystem::path device_dir = "/dev");
    bool in_use() override;

private:
    bool any_video_device() const;

    std::string proc_root_;
    std::string device_prefix_;
    std::string device_dir_;
    std::string device_name_;  // the prefix's last component ("video")
};

}  // namespace lumox::platform
