// Test-only drag source: a plain window that starts a file drag (XDND, as a
// file manager would) when the left button goes down in it.
//
//     lumox_drag_source X Y W H FILE...
//
// Shows the window at X, Y (W x H), prints "ready" once it is on screen,
// then, after each drag, "dropped: ACTION" ("copy", "move", "link" or
// "none"). It keeps running until it is ended: the target fetches the files
// from it after the drop, as from a file manager.
#include <QApplication>
#include <QGuiApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

class Source : public QWidget {
public:
    explicit Source(QList<QUrl> urls) : urls_(std::move(urls)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        // The drag's last message to the target (its leave or its drop) may
        // still wait in the connection's buffer when exec returns, and the
        // case may end this program as soon as it reads the line below: one
        // round trip sends it and has the server take it first.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        const char* name = action == Qt::CopyAction ? "copy"
                           : action == Qt::MoveAction ? "move"
                           : action == Qt::LinkAction ? "link" : "none";
        std::printf("dropped: %s\n", name);
        std::fflush(stdout);
    }
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(300, this, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
    }

private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: lumox_drag_source X Y W H FILE...\n");
        return 2;
    }
    QList<QUrl> urls;
    for (int i = 5; i < argc; ++i) urls.push_back(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    Source source(urls);
    source.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99));
    source.setPalette(palette);
    source.setAutoFillBackground(true);
    source.setGeometry(QString(argv[1]).toInt(), QString(argv[2]).toInt(), QString(argv[3]).toInt(),
                       QString(argv[4]).toInt());
    source.show();
    return app.exec();
}
