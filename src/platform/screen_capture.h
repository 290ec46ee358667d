#pragma once
// A picture of a whole screen, as the display server holds it.
#include <QImage>
#include <functional>
#include <optional>

namespace lumox::platform {

class ScreenCapture {
public:
    using Taken = std::function<void(std::optional<QImage> picture)>;
    virtual ~ScreenCapture() = default;
    // The first screen of the system's list; nothing when there is no screen
    // or the picture cannot be taken.
    virtual std::optional<QImage> grab_first_screen() = 0;
    // The same, handed to taken on the UI thread once the picture is there:
    // where the desktop takes it (a portal asks the compositor, and maybe the
    // user) that is later. UI thread only.
    virtual void grab_first_screen_then(Taken taken) { taken(grab_first_screen()); }
};

}  // namespace lumox::platform
