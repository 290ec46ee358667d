#pragma once
// Where Lumox keeps its files on this machine.
#include <filesystem>
#include <optional>

namespace lumox::platform {

class Folders {
public:
    virtual ~Folders() = default;
    // The per-user configuration root under which the settings folder
    // "LumoxVedudo" lives; empty when it cannot be found.
    virtual std::optional<std::filesystem::path> config_root() const = 0;
    // A private per-user folder (0700) for caches such as album art.
    virtual std::filesystem::path cache_dir() const = 0;
    // The user's pictures folder.
    virtual std::filesystem::path pictures_dir() const = 0;
    // The running executable.
    virtual std::filesystem::path executable_path() const = 0;
};

}  // namespace lumox::platform
