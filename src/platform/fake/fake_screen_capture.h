#pragma once
#include "platform/screen_capture.h"

namespace lumox::platform {

// Hands out the picture the test set (nothing: no screen) and counts grabs.
class FakeScreenCapture : public ScreenCapture {
public:
    std::optional<QImage> picture;
    int grabs = 0;

    std::optional<QImage> grab_first_screen() override {
        ++grabs;
        return picture;
    }
};

}  // namespace lumox::platform
