#pragma once
// A picture of a whole screen, as the display server holds it.
#include <QImage>
#include <optional>

namespace lumox::platform {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The first screen of the system's list; nothing when there is no screen
    // or the picture cannot be taken.
    virtual std::optional<QImage> grab_first_screen() = 0;
};

}  // namespace lumox::platform
