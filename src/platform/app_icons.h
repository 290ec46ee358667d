#pragma once
// Icons of other applications, for the badge of the player that plays.
#include <QImage>
#include <string>

namespace lumox::platform {

class AppIcons {
public:
    virtual ~AppIcons() = default;
    // The icon of the application with this id (its desktop entry name, such
    // as "mpv" or "org.gnome.Rhythmbox3"); a null image when none is found.
    virtual QImage icon_for(const std::string& app_id) = 0;
};

}  // namespace lumox::platform
