#pragma once
// Serves the island's pictures to QML: "image://vedudo/album_art/<revision>"
// and "image://vedudo/source_icon/<revision>" (VedudoWindow::*_url). The
// revision in the URL changes with every new picture, so QML's image cache
// never shows a stale one.
#include <QPointer>
#include <QQuickImageProvider>

#include "ui/vedudo_window.h"

namespace lumox::ui {

class IslandImageProvider : public QQuickImageProvider {
public:
    explicit IslandImageProvider(VedudoWindow* state);
    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;

private:
    QPointer<VedudoWindow> state_;
};

// Adds the provider to the engine under the name "vedudo" (the engine owns it).
void install_island_image_provider(QQmlEngine& engine, VedudoWindow* state);

}  // namespace lumox::ui
