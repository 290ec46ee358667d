// Test-only stand-in for the quick-screenshot hotkey: runs the island's
// quick-screenshot action on a real display, the way its handler does.
//
//     lumox_capture_trigger [COUNT] [#RRGGBB X Y W H]
//
// With a colour, first shows a plain window of that colour at X, Y (W x H) so
// that the capture has something known to show. Then runs the action COUNT
// times (default 1) and prints one line per run: "saved: PATH" or
// "error: TEXT".
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QPalette>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "core/quick_screenshot.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString(argv[1]).toInt() : 1;

    QWidget marker;
    if (argc > 6) {
        marker.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(QString(argv[2])));
        marker.setPalette(palette);
        marker.setAutoFillBackground(true);
        marker.setGeometry(QString(argv[3]).toInt(), QString(argv[4]).toInt(), QString(argv[5]).toInt(),
                           QString(argv[6]).toInt());
        marker.show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 800) app.processEvents(QEventLoop::AllEvents, 50);
    }

    // One capture after the other, each once the one before has its answer.
    int done = 0;
    std::function<void()> next = [&] {
        if (done == count) {
            app.quit();
            return;
        }
        lumox::core::on_quick_screenshot([&](const lumox::services::ScreenshotResult& result) {
            if (result.ok()) std::printf("saved: %s\n", result.file.c_str());
            else std::printf("error: %s\n", result.error.c_str());
            std::fflush(stdout);
            ++done;
            QTimer::singleShot(0, next);
        });
    };
    QTimer::singleShot(0, next);
    return app.exec();
}
