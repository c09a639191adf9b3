#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include "app/picturefile.h"
#include "configfixtures.h"
#include "fileholder.h"
#include "helperchecks.h"
#include "inflatingpng.h"
#include "picturetest.h"
#include "standins.h"

using ConfigFixtures::ScratchFolder;

// The bounded reading of the game's pictures: regular files only, no
// picture decoded beyond its allowance nor from a file larger than its
// pixels, thumbnails scaled into their frame.
class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void honestFilesAreRead_data();
    void honestFilesAreRead();
    void oversizedFilesAreNotRead_data();
    void oversizedFilesAreNotRead();
    void inflationIsCutShort();
    void heldPictureIsReadOnceLetGo_data();
    void heldPictureIsReadOnceLetGo();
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

// Whether each quarter of the picture read keeps the colour written, at its
// place.
bool showsQuarters(const QImage &written, const QImage &read)
{
    for (const QPointF &at :
         { QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75) }) {
        const QRgb expected
            = written.pixel(int(at.x() * written.width()), int(at.y() * written.height()));
        const QRgb shown = read.pixel(int(at.x() * read.width()), int(at.y() * read.height()));
        HELPER_VERIFY2(colourDistance(expected, shown) < 24,
                       qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
    return true;
}

// A picture of noise, which no compression makes smaller.
QImage noise(const QSize &size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(size.width());
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate();
    }
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> colours;
        for (int i = 0; i < 256; ++i)
            colours.append(random.generate() | 0xff000000u);
        QImage indexed(size, QImage::Format_Indexed8);
        indexed.setColorTable(colours);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                indexed.setPixel(x, y, random.bounded(256));
        }
        return indexed;
    }
    return image.convertToFormat(format);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

void tst_PictureFile::sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<PictureFile::Fit>("fit");
    QTest::addColumn<QSize>("read"); // 0 x 0: not read
    QTest::addColumn<bool>("topDownBmp"); // else PNG

    const int most = PictureFile::SizeAllowance;
    const QSize largest(most * frame.width(), most * frame.height());
    using PictureFile::Fit;
    QTest::newRow("smaller, as is") << QSize(100, 30) << Fit::AsIs << QSize(100, 30) << false;
    QTest::newRow("smaller, scaled down")
        << QSize(100, 30) << Fit::ScaledDown << QSize(100, 30) << false;
    QTest::newRow("the frame's size") << frame << Fit::ScaledDown << frame << false;
    QTest::newRow("largest allowed, as is") << largest << Fit::AsIs << largest << false;
    QTest::newRow("largest allowed, scaled down") << largest << Fit::ScaledDown << frame << false;
    QTest::newRow("taller, scaled down, proportions kept")
        << QSize(frame.height(), 2 * frame.height()) << Fit::ScaledDown
        << QSize(frame.height() / 2, frame.height()) << false;
    QTest::newRow("one row more than allowed")
        << (largest + QSize(0, 1)) << Fit::ScaledDown << QSize(0, 0) << false;
    QTest::newRow("narrow but too many pixels")
        << QSize(16, largest.width() * largest.height() / 16 + 16) << Fit::AsIs << QSize(0, 0)
        << false;
    QTest::newRow("hostile 5600 x 5600")
        << QSize(5600, 5600) << Fit::ScaledDown << QSize(0, 0) << false;
    // A BMP may store its top row first, saying so by a negative height: it
    // reads as the same picture stored bottom row first.
    QTest::newRow("top-down BMP, as is") << frame << Fit::AsIs << frame << true;
    QTest::newRow("top-down BMP, scaled down") << largest << Fit::ScaledDown << frame << true;
    QTest::newRow("top-down BMP, one row more than allowed")
        << (largest + QSize(0, 1)) << Fit::AsIs << QSize(0, 0) << true;
}

void tst_PictureFile::sizes()
{
    QFETCH(QSize, size);
    QFETCH(PictureFile::Fit, fit);
    QFETCH(QSize, read);
    QFETCH(bool, topDownBmp);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QImage written = quarters(size);
    if (topDownBmp)
        QVERIFY(ConfigFixtures::writeFile(fileName, ::topDownBmp(written)));
    else
        QVERIFY(written.save(fileName, "PNG"));

    const QImage image = PictureFile::read(fileName, frame, fit);
    QCOMPARE(image.size(), read);
    if (!image.isNull())
        QVERIFY(showsQuarters(written, image));
}

void tst_PictureFile::honestFilesAreRead_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QImage::Format>("pixels");

    QTest::newRow("PNG, 8-bit RGBA") << QByteArray("PNG") << QImage::Format_ARGB32;
    QTest::newRow("PNG, 8-bit RGB") << QByteArray("PNG") << QImage::Format_RGB32;
    QTest::newRow("PNG, 16-bit RGBA") << QByteArray("PNG") << QImage::Format_RGBA64;
    QTest::newRow("PNG, grey") << QByteArray("PNG") << QImage::Format_Grayscale8;
    QTest::newRow("PNG, palette") << QByteArray("PNG") << QImage::Format_Indexed8;
    QTest::newRow("BMP, 32-bit") << QByteArray("BMP") << QImage::Format_ARGB32;
    QTest::newRow("BMP, 24-bit") << QByteArray("BMP") << QImage::Format_RGB888;
    QTest::newRow("BMP, palette") << QByteArray("BMP") << QImage::Format_Indexed8;
}

// Noise does not compress: its file is the largest an honest picture of its
// size makes, and it is read, at the largest size allowed and at an odd
// width.
void tst_PictureFile::honestFilesAreRead()
{
    QFETCH(QByteArray, format);
    QFETCH(QImage::Format, pixels);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QSize largest = frame * PictureFile::SizeAllowance;
    for (const QSize &size : { largest, QSize(frame.width() + 1, frame.height()) }) {
        QVERIFY(
            ConfigFixtures::writeFile(fileName, encoded(noise(size, pixels), format.constData())));
        const QImage image = PictureFile::read(fileName, frame, PictureFile::Fit::AsIs);
        QCOMPARE(image.size(), size);
    }
}

void tst_PictureFile::oversizedFilesAreNotRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");

    // Notes in a chunk of the picture's own kind, which decoders skip.
    const QSize small(100, 30);
    const QByteArray picture = encoded(quarters(small), "PNG");
    const qint64 honest = PictureFile::honestFileSize(small, 32);
    const auto notes = [&picture](qint64 fileSize) {
        return InflatingPng::withChunk(picture, "tvNo",
                                       QByteArray(fileSize - picture.size() - 12, 'n'));
    };
    QTest::newRow("notes up to its pixels' honest size") << notes(honest) << true;
    QTest::newRow("notes beyond its pixels' honest size") << notes(honest + 1) << false;
    QTest::newRow("notes beyond the largest picture allowed")
        << notes(PictureFile::honestFileSize(frame * PictureFile::SizeAllowance, 64) + 1) << false;

    // Some 8 MB that would take many seconds to inflate.
    QTest::newRow("inflating data in the frame's picture")
        << InflatingPng::make(frame, 8'000'000) << false;
    QTest::newRow("inflating data just beyond its pixels' honest size")
        << InflatingPng::make(frame, PictureFile::honestFileSize(frame, 32) + 64) << false;
}

// A file larger than the picture its header gives could honestly be is not
// decoded.
void tst_PictureFile::oversizedFilesAreNotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(ConfigFixtures::writeFile(fileName, bytes));
    const QImage image = PictureFile::read(fileName, frame, PictureFile::Fit::AsIs);
    QCOMPARE(!image.isNull(), read);
}

// Within the size an honest picture of its header could have, compressed
// data may still inflate for seconds beyond the pixels: the decoding is
// given up. Four megabytes for a sheet of the largest size allowed would
// take ten seconds.
void tst_PictureFile::inflationIsCutShort()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QSize shown(512, 512);
    const QSize largest = shown * PictureFile::SizeAllowance;
    const qint64 size = PictureFile::honestFileSize(largest, 32) - 1000;
    QVERIFY(ConfigFixtures::writeFile(fileName, InflatingPng::make(largest, size)));
    QVERIFY(PictureFile::read(fileName, shown, PictureFile::Fit::AsIs).isNull());
}

void tst_PictureFile::heldPictureIsReadOnceLetGo_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("read");

    QTest::newRow("let go within a moment") << 300 << true;
    QTest::newRow("held for good") << 4000 << false;
}

// A picture that another program holds without sharing it is tried again
// for two seconds.
void tst_PictureFile::heldPictureIsReadOnceLetGo()
{
#ifdef Q_OS_WIN
    QFETCH(int, heldMs);
    QFETCH(bool, read);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(quarters(frame).save(fileName));
    FileHolder holder(fileName);
    QVERIFY(holder.isHolding());
    holder.letGoAfter(std::chrono::milliseconds(heldMs));
    const QImage image = PictureFile::read(fileName, frame, PictureFile::Fit::AsIs);
    QCOMPARE(!image.isNull(), read);
#else
    QSKIP("Only Windows lets a program hold a file without sharing it");
#endif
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
