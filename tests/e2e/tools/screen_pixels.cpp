// Test-only reader of screen pixels, much faster than a screenshot through
// ImageMagick (a case that times a 3 s alert cannot wait seconds per look).
//
//     lumox_screen_pixels X Y [X Y ...]
//
// Prints one line per point with its colour as RRGGBB, read from one grab of
// the screen rectangle that holds all the points.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <algorithm>
#include <climits>
#include <vector>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc % 2 == 0) {
        QTextStream(stderr) << "usage: lumox_screen_pixels X Y [X Y ...]\n";
        return 2;
    }
    std::vector<QPoint> points;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QPoint p(QString(argv[i]).toInt(), QString(argv[i + 1]).toInt());
        points.push_back(p);
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    const QImage image =
        screen->grabWindow(0, left, top, right - left + 1, bottom - top + 1).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return 1;
    QTextStream out(stdout);
    for (const QPoint& p : points) {
        const QRgb c = image.pixel(p.x() - left, p.y() - top);
        out << QString::asprintf("%02X%02X%02X\n", qRed(c), qGreen(c), qBlue(c));
    }
    return 0;
}
