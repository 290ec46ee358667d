#include "core/quick_screenshot.h"

namespace lumox::core {

services::ScreenshotResult on_quick_screenshot() { return services::take_screenshot(); }

}  // namespace lumox::core
