#include <QImage>
#include <QPainter>
#include <QtTest>

#include "icon/appicon.h"
#include "screenshottest.h"

namespace {

// How many of the picture's pixels are nearly opaque and of the crosshair's
// warm red.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 200 && colour.red() > 200 && colour.green() < 140
                && colour.blue() < 120)
                ++count;
        }
    }
    return count;
}

} // namespace

// The program's icon at each size it is shown at: drawn at that size, with
// its crosshair in whole strokes, on a transparent ground.
class tst_AppIcon : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void everySizeInTheIcon();
    void sheet();
};

void tst_AppIcon::sizes_data()
{
    QTest::addColumn<int>("size");
    for (const int size : AppIcon::sizes)
        QTest::addRow("%d pixels", size) << size;
}

void tst_AppIcon::sizes()
{
    QFETCH(int, size);

    const QImage image = AppIcon::image(size);
    QCOMPARE(image.size(), QSize(size, size));
    // The rounded cap leaves the corners see-through, its middle is opaque.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(size - 1, size - 1).alpha(), 0);
    QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
    // The crosshair's strokes cover a share of the picture that reads at
    // every size: at 16 pixels a ring of one pixel would be lost.
    const double share = double(redPixels(image)) / (size * size);
    QVERIFY2(share > 0.08 && share < 0.4, qPrintable(QString::number(share)));

    QVERIFY(savePicture(image, QStringLiteral("icone-%1.png").arg(size)));
}

void tst_AppIcon::everySizeInTheIcon()
{
    const QIcon icon = AppIcon::icon();
    for (const int size : AppIcon::sizes)
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
}

// One picture to look at: every size at its own pixels, then enlarged four
// times pixel by pixel, on a light and on a dark ground.
void tst_AppIcon::sheet()
{
    constexpr int zoom = 4;
    const int cell = 256 * zoom / 2 + 16;
    QImage sheet(cell * int(AppIcon::sizes.size()), 2 * cell, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    const QColor grounds[] = { QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20) };
    for (int row = 0; row < 2; ++row) {
        painter.fillRect(0, row * cell, sheet.width(), cell, grounds[row]);
        for (size_t i = 0; i < AppIcon::sizes.size(); ++i) {
            const int size = AppIcon::sizes[i];
            const QImage image = AppIcon::image(size);
            const int x = int(i) * cell + 8;
            painter.drawImage(x, row * cell + 8, image);
            const int shown = qMin(size * zoom, cell - size - 24);
            painter.drawImage(QRect(x, row * cell + size + 16, shown, shown), image);
        }
    }
    painter.end();
    QVERIFY(savePicture(sheet, QStringLiteral("icones.png")));
}

QTEST_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
