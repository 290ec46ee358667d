#include "platform/linux/portal_screen_capture.h"

#include <QDBusMessage>
#include <QFile>
#include <QUrl>
#include <string>

#include "platform/linux/portal_call.h"
#include "util/log.h"

namespace lumox::platform {

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus, std::shared_ptr<ScreenCapture> x11)
    : bus_(std::move(bus)), x11_(std::move(x11)) {}

std::optional<QImage> PortalScreenCapture::grab_first_screen() {
    return x11_ ? x11_->grab_first_screen() : std::nullopt;
}

void PortalScreenCapture::grab_first_screen_then(Taken taken) {
    if (on_x11_) {
        taken(grab_first_screen());
        return;
    }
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
    PortalCall::send(
        bus_, call, token,
        [taken](uint response, const QVariantMap& results) {
            const QUrl uri(results.value(QStringLiteral("uri")).toString());
            if (response != 0 || !uri.isLocalFile()) {
                log_line("[CAPTURE] The desktop portal took no screenshot (answer " + std::to_string(response) + ")");
                taken(std::nullopt);
                return;
            }
            const QString file = uri.toLocalFile();
            QImage picture(file);
            if (picture.isNull()) {
                log_line("[CAPTURE] The desktop portal's screenshot could not be read: " + file.toStdString());
                taken(std::nullopt);
                return;
            }
            // The portal made the file for this request alone.
            (void)QFile::remove(file);
            taken(std::move(picture));
        },
        [this, taken](const QDBusError& error) {
            if (portal_missing(error)) {
                log_line("[CAPTURE] No Screenshot desktop portal (" + error.name().toStdString() +
                         "): capturing the X11 screen");
                on_x11_ = true;
                taken(grab_first_screen());
                return;
            }
            log_line("[CAPTURE] The desktop portal's screenshot failed: " + error.message().toStdString());
            taken(std::nullopt);
        },
        this);
}

}  // namespace lumox::platform
