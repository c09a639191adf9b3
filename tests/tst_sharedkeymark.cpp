#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QtTest>

#include "capturetest.h"
#include "contrast.h"
#include "keymap/sharedkeymark.h"

// The mark of a key held by several actions: its colours in light and dark
// palettes, and its symbol drawn sharp at every device pixel ratio.
class tst_SharedKeyMark : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void iconAtEveryRatio_data();
    void iconAtEveryRatio();
    void markInARectangle();
};

void tst_SharedKeyMark::colours_data()
{
    QTest::addColumn<QPalette>("palette");

    QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef));
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("black") << QPalette(Qt::black);
    QTest::newRow("white") << QPalette(Qt::white);
}

// A warm fill, apart from the palette's buttons, under a text (and so a
// symbol) that reads on it; the disabled text still reads, less.
void tst_SharedKeyMark::colours()
{
    QFETCH(QPalette, palette);

    const SharedKeyColours colours = sharedKeyColours(palette);
    QVERIFY2(colours.fill.hsvHue() >= 15 && colours.fill.hsvHue() <= 45,
             qPrintable(colours.fill.name()));
    QVERIFY(contrast(colours.fill, palette.color(QPalette::Button)) >= 1.3);
    QVERIFY(contrast(colours.text, colours.fill) >= 4.5);
    const double disabled = contrast(colours.disabledText, colours.fill);
    QVERIFY2(disabled >= 1.5 && disabled < contrast(colours.text, colours.fill),
             qPrintable(QString::number(disabled)));
}

void tst_SharedKeyMark::iconAtEveryRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dark");

    QTest::newRow("1") << 1.0 << false;
    QTest::newRow("1.5") << 1.5 << false;
    QTest::newRow("2") << 2.0 << false;
    QTest::newRow("2, dark palette") << 2.0 << true;
}

// The icon holds as many pixels as the screen shows for its size, in the
// text's colour: a triangle whose exclamation mark is cut out, so that it
// shows the fill (or whatever is under it).
void tst_SharedKeyMark::iconAtEveryRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, dark);

    const QPalette palette = dark ? darkPalette() : QPalette(QColor(0xef, 0xef, 0xef));
    const SharedKeyColours colours = sharedKeyColours(palette);
    const QIcon icon = sharedKeyIcon(palette);
    const QSize size(16, 16);
    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
        const QPixmap pixmap = icon.pixmap(size, ratio, mode);
        QCOMPARE(pixmap.size(), size * ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);

        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        auto at = [&](qreal x, qreal y) {
            return image.pixel(int(x * image.width()), int(y * image.height()));
        };
        const QRgb ink = (mode == QIcon::Normal ? colours.text : colours.disabledText).rgba();
        QCOMPARE(at(0.36, 0.45), ink); // the triangle, beside the bar
        QCOMPARE(at(0.5, 0.88), ink); // below the dot
        QCOMPARE(qAlpha(at(0.5, 0.45)), 0); // the bar
        QCOMPARE(qAlpha(at(0.5, 0.76)), 0); // the dot
        QCOMPARE(qAlpha(at(0.08, 0.15)), 0); // outside
        // No other colour: the edges only fade (within the rounding of
        // premultiplied alpha).
        auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8
                && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) >= 64)
                    QVERIFY2(near(pixel, ink), qPrintable(QString::number(pixel, 16)));
            }
        }
    }
}

// Drawn into a wider rectangle, the mark is a square centred in it.
void tst_SharedKeyMark::markInARectangle()
{
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintSharedKeyMark(&painter, QRectF(0, 0, 60, 20), Qt::red);
    painter.end();

    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    QVERIFY2(left >= 20 && right < 40 && right - left >= 16,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

QTEST_MAIN(tst_SharedKeyMark)
#include "tst_sharedkeymark.moc"
