#include "ui/island_image_provider.h"

#include <QQmlEngine>

namespace lumox::ui {

IslandImageProvider::IslandImageProvider(VedudoWindow* state)
    : QQuickImageProvider(QQuickImageProvider::Image), state_(state) {}

QImage IslandImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size) {
    QImage image;
    // The picture is served by name; the revision after the slash only
    // makes each new picture a new URL.
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    if (state_) {
        if (name == QLatin1String("album_art")) image = state_->get_album_art();
        else if (name == QLatin1String("source_icon")) image = state_->get_source_icon();
    }
    if (!image.isNull() && requested_size.isValid() && !requested_size.isEmpty())
        image = image.scaled(requested_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size) *size = image.size();
    return image;
}

void install_island_image_provider(QQmlEngine& engine, VedudoWindow* state) {
    engine.addImageProvider(QStringLiteral("vedudo"), new IslandImageProvider(state));
}

}  // namespace lumox::ui
