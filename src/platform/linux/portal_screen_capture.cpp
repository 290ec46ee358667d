#include "platform/linux/portal_screen_capture.h"

#include <QDBusMessage>
#include <QFile>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/linux/portal_call.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/regular_file.h"
#include "util/serial_worker.h"

namespace lumox::platform {

namespace {
// An 8K screen's PNG is well below this.
constexpr std::size_t kLargestPicture = 256u << 20;

// Whether path is a regular file (not a link) last written at or after when.
bool made_since(const std::filesystem::path& path, std::filesystem::file_time_type when) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
    // File times are kept in whole clock ticks of the file system: a second's slack.
    return !ec && written + std::chrono::seconds(1) >= when;
}
// The picture in the portal's file: only a regular file (a FIFO would hold
// its reader until someone writes into it) of a bounded size. The file goes
// once read when the portal made it for the request; one it names that was
// there before is someone's own and stays.
std::optional<QImage> read_portal_picture(const std::string& file, std::filesystem::file_time_type asked) {
    const FileRead read = read_regular_file(file, kLargestPicture);
    QImage picture;
    if (read.ok())
        picture.loadFromData(reinterpret_cast<const uchar*>(read.bytes.data()), static_cast<int>(read.bytes.size()));
    if (picture.isNull()) {
        log_line("[CAPTURE] The desktop portal's screenshot could not be read: " + file +
                 (read.ok() ? "" : " " + read.problem));
        return std::nullopt;
    }
    if (made_since(file, asked)) (void)QFile::remove(QString::fromStdString(file));
    return picture;
}

}  // namespace

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus, int answer_within_ms)
    : PortalScreenCapture(std::function<QDBusConnection()>([bus] { return bus; }), answer_within_ms) {}

PortalScreenCapture::PortalScreenCapture(std::function<QDBusConnection()> bus, int answer_within_ms)
    : bus_(std::move(bus)), answer_within_ms_(answer_within_ms), worker_(std::make_unique<SerialWorker>()) {}

PortalScreenCapture::~PortalScreenCapture() = default;

std::optional<QImage> PortalScreenCapture::grab_first_screen() { return std::nullopt; }

void PortalScreenCapture::grab_first_screen_then(Taken taken) {
    const QString token = QStringLiteral("lumox_screenshot_%1").arg(++serial_);
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    // The whole screen at once, without the desktop's capture dialog.
    options.insert(QStringLiteral("interactive"), false);
    options.insert(QStringLiteral("modal"), false);
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalObject,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << options;
    const std::filesystem::file_time_type asked = std::filesystem::file_time_type::clock::now();
    PortalCall::send(
        bus_(), call, token,
        [this, taken, asked](uint response, const QVariantMap& results) {
            const QUrl uri(results.value(QStringLiteral("uri")).toString());
            if (response != 0 || !uri.isLocalFile()) {
                log_line("[CAPTURE] The desktop portal took no screenshot (answer " + std::to_string(response) + ")");
                taken(std::nullopt);
                return;
            }
            const std::string file = uri.toLocalFile().toStdString();
            // Read and decoded off the UI thread (a whole screen's PNG takes
            // a while); handed back to the UI thread.
            const bool queued = worker_->post([file, asked, taken] {
                std::optional<QImage> picture = read_portal_picture(file, asked);
                post_to_ui([taken, picture = std::move(picture)] { taken(picture); });
            });
            if (!queued) {
                log_line("[CAPTURE] The desktop portal's screenshot was left: earlier ones are still being read");
                taken(std::nullopt);
            }
        },
        [taken](const QDBusError& error) {
            if (portal_missing(error)) {
                // The X root of XWayland holds only the X11 windows, over black.
                log_line("[CAPTURE] No Screenshot desktop portal (" + error.name().toStdString() +
                         "): the screen cannot be captured on this Wayland session");
            } else if (error.type() == QDBusError::NoReply) {
                log_line("[CAPTURE] The desktop portal took no screenshot: " + error.message().toStdString());
            } else {
                log_line("[CAPTURE] The desktop portal's screenshot failed: " + error.message().toStdString());
            }
            taken(std::nullopt);
        },
        this, answer_within_ms_);
}

}  // namespace lumox::platform
