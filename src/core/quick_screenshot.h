#pragma once
// The island's quick-screenshot callback, raised by the quick-screenshot
// hotkey: a capture of the first screen into the captures folder. Runs on the
// UI thread and shows nothing; the result is for the caller (and tests).
#include "services/capture.h"

namespace lumox::core {

services::ScreenshotResult on_quick_screenshot();

}  // namespace lumox::core
