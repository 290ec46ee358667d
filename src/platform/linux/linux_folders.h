#pragma once
#include "platform/folders.h"

namespace lumox::platform {

// XDG base directories: $XDG_CONFIG_HOME (else ~/.config), a private cache in
// $XDG_RUNTIME_DIR (else ~/.cache), $XDG_PICTURES_DIR (else ~/Pictures).
class LinuxFolders : public Folders {
public:
    std::optional<std::filesystem::path> config_root() const override;
    std::filesystem::path cache_dir() const override;
    std::filesystem::path pictures_dir() const override;
    std::filesystem::path executable_path() const override;
};

}  // namespace lumox::platform
