#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "picturetest.h"
#include "windowtest.h"

// The pictures on a screen of any pixel ratio: run on screens scaled by 1,
// 1.5 and 2, they hold as many pixels as the screen shows for them. Beside
// the first screen stands a second one with twice its pixel ratio, to which
// the window moves.
class tst_PixelRatio : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailsAtTheScreensRatio();
    void previewAtTheScreensRatio();
    void sheetAllowanceFollowsTheRatio();
    void thumbnailsFollowTheScreen();
};

namespace {

// One-pixel checks, which any resampling greys.
QImage checks(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(20, 20, 20) : qRgb(240, 240, 240));
    }
    return image;
}

QImage sheetOf(int side, QRgb colour)
{
    QImage sheet(side, side, QImage::Format_RGB32);
    sheet.fill(colour);
    return sheet;
}

QLabel *label(ConfigWindow &window, const QString &name)
{
    return window.findChild<QLabel *>(name);
}

} // namespace

// A thumbnail as large as its frame, one drawn for twice that and one
// smaller: each is shown at its size in the frame, with the screen's pixels.
void tst_PixelRatio::thumbnailsAtTheScreensRatio()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QImage twice = checks(QSize(660, 128));
    QVERIFY(
        writePicture(checks(QSize(330, 64)), thumbnailFile(GameData::weaponClasses[0].models[0])));
    QVERIFY(writePicture(twice, thumbnailFile(GameData::weaponClasses[1].models[0])));
    QVERIFY(
        writePicture(checks(QSize(100, 30)), thumbnailFile(GameData::weaponClasses[2].models[0])));
    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    const qreal ratio = window.devicePixelRatioF();
    QVERIFY(qFuzzyCompare(ratio, qgetenv("QT_SCALE_FACTOR").toDouble()));

    const QSize shown[] = { QSize(330, 64), QSize(330, 64), QSize(100, 30) };
    for (int c = 0; c < 3; ++c) {
        const QPixmap pixmap = label(window, QStringLiteral("armeThumb%1").arg(c))->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), (QSizeF(shown[c]) * ratio).toSize());
    }
    // Where the screen has the picture's pixels, they are shown as they are.
    if (ratio == 2) {
        QImage expected = twice;
        expected.setDevicePixelRatio(2);
        QCOMPARE(label(window, QStringLiteral("armeThumb1"))
                     ->pixmap()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 expected);
    }
}

// The crosshair fills the preview with the screen's pixels.
void tst_PixelRatio::previewAtTheScreensRatio()
{
    GameFolder folder(settingsText({ { "[viseur]", "1,2,false,true" } }));
    QVERIFY(folder.isValid());
    const QRgb red = qRgb(200, 30, 30);
    QVERIFY(writePicture(sheetOf(256, red), QLatin1String(GameData::viseurSheetFile)));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    const QImage shown = label(window, QStringLiteral("viseurLabel"))->grab().toImage();
    QCOMPARE(shown.size(), (QSizeF(128, 128) * ratio).toSize());
    int filled = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            filled += shown.pixel(x, y) == red;
    }
    const double inside = 126 * ratio;
    QVERIFY2(filled >= (inside - 2) * (inside - 2) && filled <= inside * inside,
             qPrintable(QString::number(filled)));
}

// The sheet is read when it has at most twice the width and height of the
// pixels its cells are shown with, on this screen.
void tst_PixelRatio::sheetAllowanceFollowsTheRatio()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(
        writePicture(sheetOf(2048, qRgb(200, 30, 30)), QLatin1String(GameData::viseurSheetFile)));
    ConfigWindow window;
    const bool allowed = 2048 <= 2 * 4 * 128 * window.devicePixelRatioF();
    QCOMPARE(!label(window, QStringLiteral("viseurLabel"))->pixmap().isNull(), allowed);
}

// Moved to another screen, the window reads its thumbnails once more, for
// that screen's ratio.
void tst_PixelRatio::thumbnailsFollowTheScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString file = thumbnailFile(GameData::weaponClasses[0].models[0]);
    QVERIFY(writePicture(checks(QSize(100, 30)), file));
    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    QCOMPARE(window.screen(), screens[0]);
    const qreal ratio = window.devicePixelRatioF();
    QLabel *thumb = label(window, QStringLiteral("armeThumb0"));
    QCOMPARE(thumb->pixmap().size(), (QSizeF(100, 30) * ratio).toSize());

    QVERIFY(writePicture(checks(QSize(200, 40)), file));
    window.move(screens[1]->geometry().topLeft());
    QTRY_COMPARE(window.screen(), screens[1]);
    const qreal moved = window.devicePixelRatioF();
    QCOMPARE(moved, 2 * ratio);
    QCOMPARE(thumb->pixmap().size(), (QSizeF(200, 40) * moved).toSize());
    QCOMPARE(thumb->pixmap().devicePixelRatio(), moved);
}

// The offscreen platform with two screens side by side, the second with
// twice the first's pixel ratio; its configuration file, named relative to
// the working directory, since the platform's options are split at colons.
int main(int argc, char **argv)
{
    QTemporaryDir folder(QStringLiteral("screens-XXXXXX"));
    const QString config
        = QDir::current().relativeFilePath(folder.filePath(QStringLiteral("screens.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({ "screens": [
            { "name": "first", "x": 0, "y": 0, "width": 800, "height": 600, "dpr": 1 },
            { "name": "second", "x": 800, "y": 0, "width": 800, "height": 600, "dpr": 2 } ] })")
            < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    tst_PixelRatio test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pixelratio.moc"
