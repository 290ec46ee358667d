#pragma once
// Application icons the freedesktop way: the Icon key of the application's
// desktop entry (applications/<id>.desktop under the XDG data folders), then
// that name in the hicolor icon theme, then the pixmaps folder.
#include <filesystem>
#include <vector>

#include "platform/app_icons.h"

namespace lumox::platform {

class DesktopIcons : public AppIcons {
public:
    // Data folders in search order; empty: $XDG_DATA_HOME, then $XDG_DATA_DIRS.
    explicit DesktopIcons(std::vector<std::filesystem::path> data_dirs = {});
    QImage icon_for(const std::string& app_id) override;

    // Pictures larger than this are scaled down to it.
    static constexpr int max_icon_size = 256;

private:
    std::vector<std::filesystem::path> data_dirs_;
};

// The data folders of the freedesktop base directory rules.
std::vector<std::filesystem::path> xdg_data_dirs();

}  // namespace lumox::platform
