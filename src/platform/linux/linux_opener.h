#pragma once
#include <chrono>
#include <string>

#include "platform/opener.h"

namespace lumox::platform {

// Addresses go to xdg-open (started directly with the address as its one
// argument). A file is revealed through the file manager's D-Bus interface
// org.freedesktop.FileManager1.ShowItems; when no file manager answers within
// the time-out, its folder is opened with xdg-open instead.
class LinuxOpener : public Opener {
public:
    explicit LinuxOpener(std::string open_program = "xdg-open",
                         std::chrono::milliseconds dbus_timeout = std::chrono::milliseconds(1000));

    bool open_url(const std::string& url) override;
    // Runs on a thread of its own, so neither the UI thread nor a share
    // thread waits for the file manager.
    void reveal(const std::filesystem::path& file) override;

private:
    std::string open_program_;
    std::chrono::milliseconds dbus_timeout_;
};

}  // namespace lumox::platform
