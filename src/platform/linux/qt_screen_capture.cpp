/*
 * Copies the first screen's pixels through Qt into an RGBA image, giving nothing as soon as a step
 * fails.
 */
#include "platform/linux/qt_screen_capture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace lumox::platform {

std::optional<QImage> QtScreenCapture::grab_first_screen() {
    // The cast also gives null when no application exists; screens and pixmaps need a
    // QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty() || !screens.first()) return std::nullopt;
    const QPixmap pixmap = screens.first()->grabWindow(0);
    if (pixmap.isNull()) return std::nullopt;
    // RGBA8888 fixes the byte order, whatever the machine's endianness.
    QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGBA8888);
    if (picture.isNull()) return std::nullopt;
    return picture;
}

}  // namespace lumox::platform
