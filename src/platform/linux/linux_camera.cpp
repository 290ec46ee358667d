#include "platform/linux/linux_camera.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace lumox::platform {

using Dir = std::unique_ptr<DIR, int (*)(DIR*)>;

LinuxCamera::LinuxCamera(std::filesystem::path proc_root, std::string device_prefix,
                         std::filesystem::path device_dir)
    : proc_root_(proc_root.string()),
      device_prefix_(std::move(device_prefix)),
      device_dir_(device_dir.string()),
      device_name_(std::filesystem::path(device_prefix_).filename().string()) {}

bool LinuxCamera::any_video_device() const {
    Dir dev(::opendir(device_dir_.c_str()), ::closedir);
    if (!dev) return true;  // cannot tell: look at the processes
    while (const dirent* e = ::readdir(dev.get()))
        if (std::strncmp(e->d_name, device_name_.c_str(), device_name_.size()) == 0) return true;
    return false;
}

bool LinuxCamera::in_use() {
    if (!any_video_device()) return false;
    Dir proc(::opendir(proc_root_.c_str()), ::closedir);
    if (!proc) return false;
    char link[256];
    while (const dirent* p = ::readdir(proc.get())) {
        if (p->d_name[0] < '0' || p->d_name[0] > '9') continue;
        const std::string fd_path = proc_root_ + "/" + p->d_name + "/fd";
        // Other users' fd folders cannot be opened; they are skipped.
        const int dfd = ::open(fd_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) continue;
        Dir fds(::fdopendir(dfd), ::closedir);
        if (!fds) {
            ::close(dfd);
            continue;
        }
        while (const dirent* f = ::readdir(fds.get())) {
            if (f->d_name[0] == '.') continue;
            const ssize_t n = ::readlinkat(dfd, f->d_name, link, sizeof link - 1);
            if (n <= 0) continue;
            if (static_cast<std::size_t>(n) >= device_prefix_.size() &&
                std::memcmp(link, device_prefix_.data(), device_prefix_.size()) == 0)
                return true;
        }
    }
    return false;
}

}  // namespace lumox::platform
