// Reference for the idle and start-up benchmarks: a minimal Qt Quick window
// of the island's size showing a clock text that changes every second.
//
// It paints the way lumox paints on the same display (Qt Quick's software
// painter where no GPU draws, OpenGL where one does: the choice of
// platform/software_drawing.h), so that a ratio compares like with like.
// `--painter software` or `--painter opengl` forces one painter, for the
// figures of the other printed beside.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>
#include <cstring>

#include "platform/software_drawing.h"

int main(int argc, char** argv) {
    const char* painter = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--painter") == 0) painter = argv[i + 1];
    QGuiApplication app(argc, argv);
    const bool software = painter ? std::strcmp(painter, "software") == 0
                                  : lumox::platform::paint_in_software(lumox::platform::drawing_facts());
    if (software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::fprintf(stderr, "painter %s\n", software ? "software" : "opengl");
    QQmlApplicationEngine engine;
    engine.load(QUrl("qrc:/reference.qml"));
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
