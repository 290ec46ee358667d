/*
 * Takes a picture of the first screen and writes it as a PNG, either straight through on the
 * calling thread or in stages. In the staged form the platform delivers the picture, a worker
 * encodes and writes it, and the result is posted back to the UI thread. A process-wide flag, set
 * at the request and cleared just before the callback, keeps staged captures from overlapping; the
 * direct form does not consult it. Both forms share one saving step, which reports trouble as text
 * in the result.
 */
#include "services/capture.h"

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <atomic>
#include <system_error>

#include "platform/platform.h"
#include "settings/store.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/serial_worker.h"

namespace lumox::services {
namespace fs = std::filesystem;

fs::path default_screenshots_folder() {
    auto folders = platform::current().folders;
    if (folders) {
        const fs::path pictures = folders->pictures_dir();
        if (!pictures.empty()) return pictures / "Lumox Captures";
    }
    // The error_code overload keeps a current folder that was deleted or cannot be read from
    // throwing; the relative name is then used on its own.
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? fs::path("Lumox Captures") : here / "Lumox Captures";
}

fs::path screenshots_folder(const std::string& save_screenshots_to) {
    const QString trimmed = QString::fromStdString(save_screenshots_to).trimmed();
    if (trimmed.isEmpty()) return default_screenshots_folder();
    return fs::path(trimmed.toStdString());
}

std::string screenshot_file_name(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    return "Lumox Screenshot " + std::string(stamp, n) + ".png";
}

fs::path screenshot_path(const fs::path& folder, std::time_t when) {
    const std::string name = screenshot_file_name(when);
    // Drops the four characters of ".png" so that the number can go before the extension.
    const std::string stem = name.substr(0, name.size() - 4);
    fs::path path = folder / name;
    std::error_code ec;
    // Numbering starts at 2 because the plain name counts as the first. A failing existence check
    // reads as "not there", which ends the search with the path at hand.
    for (int n = 2; fs::exists(path, ec) && n < 100000; ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").png");
    return path;
}

namespace {

// The picture as a PNG in the captures folder.
ScreenshotResult save_screenshot(const std::optional<QImage>& picture, const std::string& save_screenshots_to) {
    if (!picture || picture->isNull()) return {{}, "The screen could not be captured"};

    const fs::path folder = screenshots_folder(save_screenshots_to);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories, so the second check is what confirms
    // that a folder really stands at this path.
    if (ec || !fs::is_directory(folder, ec)) return {{}, "Could not create the folder " + folder.string()};

    const fs::path path = screenshot_path(folder, std::time(nullptr));
    // Written to a temporary file and renamed, so a reader never sees half a PNG.
    QSaveFile file(QString::fromStdString(path.string()));
    // The order matters: commit does the rename, and leaving early without it makes QSaveFile
    // discard the temporary file, so no partial picture stays behind.
    if (!file.open(QIODevice::WriteOnly) || !picture->save(&file, "PNG") || !file.commit())
        return {{}, "Could not write " + path.string()};
    return {path, {}};
}

}  // namespace

ScreenshotResult take_screenshot_with(bool enabled, const std::string& save_screenshots_to) {
    if (!enabled) return {{}, std::string(kCaptureDisabled)};
    auto capture = platform::current().screen_capture;
    if (!capture) return {{}, "No screen to capture"};
    return save_screenshot(capture->grab_first_screen(), save_screenshots_to);
}

namespace {

// One capture at a time, from the request until its file is written.
std::atomic<bool>& capture_running() {
    static std::atomic<bool> running{false};
    return running;
}

// Encodes and writes the pictures, so that a whole screen's PNG holds up no window.
SerialWorker& capture_writer() {
    static SerialWorker* writer = new SerialWorker;  // lives as long as the process
    return *writer;
}

void finish_capture(const ScreenshotDone& done, ScreenshotResult result) {
    // The flag is cleared before the callback runs, so done may itself ask for the next capture.
    capture_running() = false;
    if (done) done(std::move(result));
}

}  // namespace

void take_screenshot_with_then(bool enabled, const std::string& save_screenshots_to, ScreenshotDone done) {
    if (!enabled) return done({{}, std::string(kCaptureDisabled)});
    auto capture = platform::current().screen_capture;
    if (!capture) return done({{}, "No screen to capture"});
    // A held or repeated shortcut asks again and again: what comes while a
    // capture is under way is left out.
    if (capture_running().exchange(true)) {
        log_line("[CAPTURE] A screenshot is still being taken: this request is left out");
        return;
    }
    // The folder and callback are held by value, because the picture may arrive after this
    // function has returned.
    capture->grab_first_screen_then([folder = save_screenshots_to, done = std::move(done)](std::optional<QImage> picture) {
        const bool queued = capture_writer().post([folder, done, picture = std::move(picture)] {
            ScreenshotResult result = save_screenshot(picture, folder);
            post_to_ui([done, result = std::move(result)]() mutable { finish_capture(done, std::move(result)); });
        });
        // With no job queued nothing else would clear the flag, and every later request would be
        // left out, so the capture is ended here.
        if (!queued) finish_capture(done, {{}, "The screen could not be captured"});
    });
}

}  // namespace lumox::services

namespace lumox::services {

ScreenshotResult take_screenshot() {
    const settings::LumoxSettings current = settings::load_settings();
    return take_screenshot_with(current.capture.enabled, current.capture.save_screenshots_to);
}

void take_screenshot_then(ScreenshotDone done) {
    const settings::LumoxSettings current = settings::load_settings();
    take_screenshot_with_then(current.capture.enabled, current.capture.save_screenshots_to, std::move(done));
}

}  // namespace lumox::services
