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
// while the device folder holds no video device at all (most desktops), and
// done only when the kernel tells (inotify) that a video device was opened
// or closed, or one came or went: no timer reads anything in between.
class LinuxCamera : public Camera {
public:
    explicit LinuxCamera(std::filesystem::path proc_root = "/proc",
                         std::string device_prefix = "/dev/video",
                         std::filesystem::path device_dir = "/dev");
    ~LinuxCamera() override;
    LinuxCamera(const LinuxCamera&) = delete;
    LinuxCamera& operator=(const LinuxCamera&) = delete;
    bool in_use() override;
    // Without inotify (or its watches refused) it waits `longest`.
    bool wait_for_change(std::chrono::milliseconds longest) override;

private:
    bool any_video_device() const;
    bool is_video_name(const char* name) const;
    // Watches the device folder and every video device now in it.
    bool watch_devices();

    int notify_fd_ = -1;

    std::string proc_root_;
    std::string device_prefix_;
    std::string device_dir_;
    std::string device_name_;  // the prefix's last component ("video")
};

}  // namespace lumox::platform
