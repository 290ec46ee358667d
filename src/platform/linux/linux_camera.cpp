#include "platform/linux/linux_camera.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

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

LinuxCamera::~LinuxCamera() {
    if (notify_fd_ >= 0) ::close(notify_fd_);
}

bool LinuxCamera::is_video_name(const char* name) const {
    return std::strncmp(name, device_name_.c_str(), device_name_.size()) == 0;
}

bool LinuxCamera::any_video_device() const {
    Dir dev(::opendir(device_dir_.c_str()), ::closedir);
    if (!dev) return true;  // cannot tell: look at the processes
    while (const dirent* e = ::readdir(dev.get()))
        if (is_video_name(e->d_name)) return true;
    return false;
}

bool LinuxCamera::watch_devices() {
    if (notify_fd_ < 0) notify_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_fd_ < 0) return false;
    // The folder: devices that come or go (its own opening, by the walk
    // above, is no news). A watch already held is only renewed.
    if (::inotify_add_watch(notify_fd_, device_dir_.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0)
        return false;
    Dir dev(::opendir(device_dir_.c_str()), ::closedir);
    if (!dev) return false;
    while (const dirent* e = ::readdir(dev.get())) {
        if (!is_video_name(e->d_name)) continue;
        const std::string path = device_dir_ + "/" + e->d_name;
        (void)::inotify_add_watch(notify_fd_, path.c_str(), IN_OPEN | IN_CLOSE);
    }
    return true;
}

bool LinuxCamera::wait_for_change(std::chrono::milliseconds longest) {
    if (!watch_devices()) return Camera::wait_for_change(longest);
    const auto deadline = std::chrono::steady_clock::now() + longest;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{notify_fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX))) <= 0) return false;
        // Every waiting event is read: one wait per burst (a starting
        // program opens and closes a device several times). Of the folder's
        // events only a video device's name is news; a device's own
        // events (they carry no name) always are.
        bool news = false;
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while ((n = ::read(notify_fd_, buf, sizeof buf)) > 0) {
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len == 0 || is_video_name(e->name)) news = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (news) return true;
    }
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
