#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include "picturetest.h"
#include "windowtest.h"

// The pictures on a screen of any pixel ratio: run on screens scaled by 1,
// 1.5 and 2, they hold as many pixels as the screen shows for them.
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

// Moved to another screen, the window reads its thumbnails again, for that
// screen's ratio.
void tst_PixelRatio::thumbnailsFollowTheScreen()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString file = thumbnailFile(GameData::weaponClasses[0].models[0]);
    QVERIFY(writePicture(checks(QSize(100, 30)), file));
    ConfigWindow window;
    const qreal ratio = window.devicePixelRatioF();
    QLabel *thumb = label(window, QStringLiteral("armeThumb0"));
    QCOMPARE(thumb->pixmap().size(), (QSizeF(100, 30) * ratio).toSize());

    QVERIFY(writePicture(checks(QSize(200, 40)), file));
    QEvent moved(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(&window, &moved);
    QCOMPARE(thumb->pixmap().size(), (QSizeF(200, 40) * ratio).toSize());
    QCOMPARE(thumb->pixmap().devicePixelRatio(), ratio);
}

QTEST_MAIN(tst_PixelRatio)
#include "tst_pixelratio.moc"
