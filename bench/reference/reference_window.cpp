// Reference for the idle benchmark: a minimal Qt Quick window of the island's
// size showing a clock text that changes every second.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl("qrc:/reference.qml"));
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
