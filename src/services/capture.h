#pragma once
// The quick screenshot: a PNG picture of the first screen in the captures
// folder, named after the local time of the capture.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lumox::services {

inline constexpr std::string_view kCaptureDisabled = "Capture Studio is disabled in settings.";

// The outcome of one capture: the file written, or why nothing was written.
// Nothing is shown or logged; callers may show the text.
struct ScreenshotResult {
    std::filesystem::path file;
    std::string error;
    bool ok() const { return error.empty(); }
};

// "Lumox Captures" in the user's Pictures folder (in the current folder when
// there is none). Creates nothing.
std::filesystem::path default_screenshots_folder();
// save_screenshots_to without white space at either end, or the default
// folder when that leaves nothing. Creates nothing.
std::filesystem::path screenshots_folder(const std::string& save_screenshots_to);

// "Lumox Screenshot 2025-03-07 09-05-41.png" for that local time.
std::string screenshot_file_name(std::time_t when);
// The file a capture at that time gets in the folder: the plain name, or,
// when a file of that name is already there (a second capture within the same
// second), the name with " (2)", " (3)" ... before ".png".
std::filesystem::path screenshot_path(const std::filesystem::path& folder, std::time_t when);

// Captures the first screen through the platform and writes it as PNG. While
// capture is off nothing is taken and no folder is made; the error is then
// kCaptureDisabled. UI thread only (the capture needs it).
ScreenshotResult take_screenshot_with(bool enabled, const std::string& save_screenshots_to);

// The same with capture.enabled and capture.save_screenshots_to of the
// current settings (load_settings), read at every capture.
ScreenshotResult take_screenshot();

// The same two, for a capture that the desktop may take later (through its
// portal): done gets the result on the UI thread once the picture is written
// (on a thread of its own), at once when nothing is taken. One capture runs
// at a time: a request while one is under way is left out, with one log line,
// and its done is never called. The settings are read when the capture is
// asked for.
using ScreenshotDone = std::function<void(ScreenshotResult)>;
void take_screenshot_with_then(bool enabled, const std::string& save_screenshots_to, ScreenshotDone done);
void take_screenshot_then(ScreenshotDone done);

}  // namespace lumox::services
