#pragma once
// The island's quick-screenshot callback, raised by the quick-screenshot
// hotkey: a capture of the first screen into the captures folder. Runs on the
// UI thread and shows nothing; the result, which may come later (a desktop
// portal takes the picture), is for the caller (and tests).
#include "services/capture.h"

namespace lumox::core {

void on_quick_screenshot(services::ScreenshotDone done = {});

}  // namespace lumox::core
