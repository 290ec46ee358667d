// Lumox: the island at the top centre of the screen.
#include <QApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include "ui/qml_loader.h"
#include "ui/vedudo_window.h"
#include "util/log.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Lumox");
    app.setQuitOnLastWindowClosed(false);

    QQmlEngine engine;
    lumox::ui::VedudoWindow island;
    auto* window = qobject_cast<QQuickWindow*>(
        lumox::ui::create_root(engine, "qrc:/ui/island/VedudoWindow.qml", &island));
    if (!window) {
        lumox::log_error("Failed to create the island window");
        return 1;
    }

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    window->setPosition(area.x() + (area.width() - window->width()) / 2, area.y());
    window->show();
    return app.exec();
}
