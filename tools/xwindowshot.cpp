// Saves the picture of one window of the X server as a PNG file, once the
// window has finished drawing: two grabs in a row give the same picture.
//
//   xwindowshot WINDOW-ID FILE.png
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

constexpr int settleMilliseconds = 100;
constexpr int settleTries = 50;

} // namespace

int main(int argc, char **argv)
{
    // The picture comes from the X server, whatever platform the caller has.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool isNumber = false;
    const WId window = arguments.size() == 3 ? arguments[1].toULongLong(&isNumber, 0) : 0;
    if (!isNumber) {
        std::fprintf(stderr, "usage: xwindowshot WINDOW-ID FILE.png\n");
        return 2;
    }

    QScreen *screen = QGuiApplication::primaryScreen();
    QImage previous;
    QImage picture = screen->grabWindow(window).toImage();
    for (int i = 0; i < settleTries && picture != previous; ++i) {
        QThread::msleep(settleMilliseconds);
        previous = picture;
        picture = screen->grabWindow(window).toImage();
    }
    if (picture.isNull() || !picture.save(arguments[2], "PNG")) {
        std::fprintf(stderr, "xwindowshot: no picture of window %s saved to %s\n",
                     qPrintable(arguments[1]), qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
