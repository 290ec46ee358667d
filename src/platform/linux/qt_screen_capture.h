#pragma once
#include "platform/screen_capture.h"

namespace lumox::platform {

// QScreen::grabWindow(0) of the first screen Qt lists. UI thread only.
class QtScreenCapture : public ScreenCapture {
public:
    std::optional<QImage> grab_first_screen() override;
};

}  // namespace lumox::platform
