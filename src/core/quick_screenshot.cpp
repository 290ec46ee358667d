/*
 * Starts a screenshot and moves its result into the caller's callback, if set.
 */
#include "core/quick_screenshot.h"

namespace lumox::core {

void on_quick_screenshot(services::ScreenshotDone done) {
    services::take_screenshot_then([done = std::move(done)](services::ScreenshotResult result) {
        if (done) done(std::move(result));
    });
}

}  // namespace lumox::core
