#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/picturefile.h"
#include "configfixtures.h"
#include "picturetest.h"
#include "standins.h"

using ConfigFixtures::ScratchFolder;

// The bounded reading of the game's pictures: regular files only, no
// picture decoded beyond its allowance, thumbnails scaled into their frame.
class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void notRegularFilesAreNotOpened_data();
    void notRegularFilesAreNotOpened();
    void missingAndBrokenFiles_data();
    void missingAndBrokenFiles();
};

namespace {

const QSize frame(GameData::thumbnailWidth, GameData::thumbnailHeight);
const QString fileName = QStringLiteral("image.png");

// A picture whose quarters differ, so that a crop or a mirrored scale shows.
QImage quarters(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, QColor(200, 30, 30));
    painter.fillRect(halfWidth, 0, size.width(), halfHeight, QColor(30, 200, 30));
    painter.fillRect(0, halfHeight, halfWidth, size.height(), QColor(30, 30, 200));
    painter.fillRect(halfWidth, halfHeight, size.width(), size.height(), QColor(200, 200, 30));
    return image;
}

} // namespace

void tst_PictureFile::sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<PictureFile::Fit>("fit");
    QTest::addColumn<QSize>("read"); // 0 x 0: not read

    const int most = PictureFile::SizeAllowance;
    const QSize largest(most * frame.width(), most * frame.height());
    using PictureFile::Fit;
    QTest::newRow("smaller, as is") << QSize(100, 30) << Fit::AsIs << QSize(100, 30);
    QTest::newRow("smaller, scaled down") << QSize(100, 30) << Fit::ScaledDown << QSize(100, 30);
    QTest::newRow("the frame's size") << frame << Fit::ScaledDown << frame;
    QTest::newRow("largest allowed, as is") << largest << Fit::AsIs << largest;
    QTest::newRow("largest allowed, scaled down") << largest << Fit::ScaledDown << frame;
    QTest::newRow("taller, scaled down, proportions kept")
        << QSize(frame.height(), 2 * frame.height()) << Fit::ScaledDown
        << QSize(frame.height() / 2, frame.height());
    QTest::newRow("one row more than allowed")
        << (largest + QSize(0, 1)) << Fit::ScaledDown << QSize(0, 0);
    QTest::newRow("narrow but too many pixels")
        << QSize(16, largest.width() * largest.height() / 16 + 16) << Fit::AsIs << QSize(0, 0);
    QTest::newRow("hostile 5600 x 5600") << QSize(5600, 5600) << Fit::ScaledDown << QSize(0, 0);
}

void tst_PictureFile::sizes()
{
    QFETCH(QSize, size);
    QFETCH(PictureFile::Fit, fit);
    QFETCH(QSize, read);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QImage written = quarters(size);
    QVERIFY(written.save(fileName));

    const QImage image = PictureFile::read(fileName, frame, fit);
    QCOMPARE(image.size(), read);
    if (image.isNull())
        return;
    // Each quarter keeps its colour, at its place.
    for (const QPointF &at :
         { QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75) }) {
        const QRgb expected
            = written.pixel(int(at.x() * size.width()), int(at.y() * size.height()));
        const QRgb shown = image.pixel(int(at.x() * read.width()), int(at.y() * read.height()));
        QVERIFY2(colourDistance(expected, shown) < 24,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
}

void tst_PictureFile::notRegularFilesAreNotOpened_data()
{
    QTest::addColumn<StandIn>("standIn");
    QTest::newRow("folder") << StandIn::Folder;
    QTest::newRow("FIFO") << StandIn::Fifo;
    QTest::newRow("device") << StandIn::Device;
    QTest::newRow("file that fails to read") << StandIn::ReadError;
}

// A FIFO would block the start and a device never end: reading returns at
// once with no picture.
void tst_PictureFile::notRegularFilesAreNotOpened()
{
    QFETCH(StandIn, standIn);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QString failure = putStandIn(standIn, fileName);
    if (!failure.isEmpty())
        QSKIP(qPrintable(failure));
    QVERIFY(PictureFile::read(fileName, frame, PictureFile::Fit::AsIs).isNull());
    QVERIFY(PictureFile::read(fileName, frame, PictureFile::Fit::ScaledDown).isNull());
}

void tst_PictureFile::missingAndBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("[gamma]\r\n5\r\n");
    QTest::newRow("a PNG signature and nothing more") << QByteArray("\x89PNG\r\n\x1a\n");
}

void tst_PictureFile::missingAndBrokenFiles()
{
    QFETCH(QByteArray, bytes);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    if (!bytes.isEmpty())
        QVERIFY(ConfigFixtures::writeFile(fileName, bytes));
    QVERIFY(PictureFile::read(fileName, frame, PictureFile::Fit::ScaledDown).isNull());
}

QTEST_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
