// Lumox: the island at the top centre of the screen.
#include <QApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include "core/island_start_values.h"
#include "core/island_timers.h"
#include "core/machine_services.h"
#include "core/tab_switch.h"
#include "platform/platform.h"
#include "ui/island_image_provider.h"
#include "ui/qml_loader.h"
#include "ui/vedudo_window.h"
#include "util/log.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Lumox");
    app.setQuitOnLastWindowClosed(false);

    const lumox::core::IslandStartValues start = lumox::core::island_start_values();
    QQmlEngine engine;
    lumox::ui::VedudoWindow island;
    lumox::ui::install_island_image_provider(engine, &island);
    auto* window = qobject_cast<QQuickWindow*>(
        lumox::ui::create_root(engine, "qrc:/ui/island/VedudoWindow.qml", &island));
    if (!window) {
        lumox::log_error("Failed to create the island window");
        return 1;
    }
    lumox::core::apply_island_start_values(island, start);

    lumox::core::IslandRuntime island_runtime(island, start, *lumox::platform::current().island_window);
    island_runtime.install_handlers();
    lumox::core::install_tab_handler(island);
    island_runtime.start();

    // First placement; the placement timer styles and holds it from then on.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    window->setPosition(area.x() + (area.width() - window->width()) / 2, area.y());
    window->show();

    // Battery, caps lock, meters, countdown and stopwatch, keep-awake and the
    // lock-screen and camera watchers.
    lumox::platform::Platform& machine = lumox::platform::current();
    lumox::core::MachineServices machine_services(island, lumox::core::make_machine_service_handles(machine),
                                                  machine);
    machine_services.start();
    return app.exec();
}
