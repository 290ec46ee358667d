// Test-only clipboard reader: prints the text on the display's clipboard
// (as another program would paste it) and a line end.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    std::printf("%s\n", text.constData());
    return 0;
}
