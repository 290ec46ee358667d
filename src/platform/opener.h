#pragma once
// Hands files and addresses to the desktop: the user's default application
// for an address, the file manager for a file. Nothing here runs a shell.
#include <filesystem>
#include <string>

namespace lumox::platform {

class Opener {
public:
    virtual ~Opener() = default;
    // Opens an absolute address (file://, https://) with the user's default
    // application. Returns false when nothing could be started. Does not wait
    // for the application.
    virtual bool open_url(const std::string& url) = 0;
    // Shows the file manager with this file selected (or, where that is not
    // possible, its folder). Returns at once; failures are ignored.
    virtual void reveal(const std::filesystem::path& file) = 0;
};

}  // namespace lumox::platform
