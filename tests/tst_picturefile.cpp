#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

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
    void notesAreLeftOut_data();
    void notesAreLeftOut();
    void chunksThatMakePixelsStay_data();
    void chunksThatMakePixelsStay();
    void malformedChunkTablesAreRefused_data();
    void malformedChunkTablesAreRefused();
    void bufferIsTheFileSize();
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

void tst_PictureFile::notesAreLeftOut_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<InflatingPng::Note>("note");
    QTest::addColumn<InflatingPng::Place>("place");

    using InflatingPng::Note;
    using InflatingPng::Place;
    // A thumbnail and a crosshair sheet of the largest size allowed.
    for (const QSize &size : { frame, QSize(1024, 1024) }) {
        const QString picture
            = size == frame ? QStringLiteral("thumbnail") : QStringLiteral("sheet");
        for (const auto &[note, name] :
             { std::pair(Note::Text, "zTXt"), std::pair(Note::InternationalText, "iTXt"),
               std::pair(Note::ColourProfile, "iCCP") }) {
            QTest::addRow("%s, %s with the header", qPrintable(picture), name)
                << size << note << Place::AfterHeader;
            QTest::addRow("%s, %s after the pixels", qPrintable(picture), name)
                << size << note << Place::BeforeEnd;
        }
    }
}

// Notes whose compressed data would inflate to some 8 MB, as much as the
// decoder lets a chunk hold, are left out before decoding: the picture is
// read from its pixels' chunks alone, as it is without them.
void tst_PictureFile::notesAreLeftOut()
{
    QFETCH(QSize, size);
    QFETCH(InflatingPng::Note, note);
    QFETCH(InflatingPng::Place, place);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QImage written = quarters(size);
    const QByteArray picture = encoded(written, "PNG");
    const QByteArray bomb = InflatingPng::withInflatingNote(picture, note, 7'800, place);
    QCOMPARE(PictureFile::pixelChunks(bomb), PictureFile::pixelChunks(picture));
    QVERIFY(PictureFile::pixelChunks(bomb).size() <= picture.size());

    QVERIFY(ConfigFixtures::writeFile(fileName, bomb));
    const QImage image
        = PictureFile::read(fileName, size / PictureFile::SizeAllowance, PictureFile::Fit::AsIs);
    QCOMPARE(image.size(), size);
    QVERIFY(showsQuarters(written, image));
}

void tst_PictureFile::chunksThatMakePixelsStay_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("kept");

    QTest::newRow("transparency") << QByteArray("tRNS") << QByteArray(6, '\0') << true;
    QTest::newRow("gamma") << QByteArray("gAMA") << QByteArray("\0\0\xb1\x8f", 4) << true;
    QTest::newRow("standard colours") << QByteArray("sRGB") << QByteArray(1, '\0') << true;
    QTest::newRow("transparency longer than a palette")
        << QByteArray("tRNS") << QByteArray(257, '\0') << false;
    QTest::newRow("text") << QByteArray("tEXt") << QByteArray("Comment\0notes", 13) << false;
    QTest::newRow("time") << QByteArray("tIME") << QByteArray(7, '\1') << false;
    QTest::newRow("pixel size") << QByteArray("pHYs") << QByteArray(9, '\0') << false;
    QTest::newRow("another program's") << QByteArray("tvNo") << QByteArray(40, 'n') << false;
}

void tst_PictureFile::chunksThatMakePixelsStay()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, kept);

    const QByteArray picture = PictureFile::pixelChunks(encoded(quarters(frame), "PNG"));
    QVERIFY(!picture.isEmpty());
    const QByteArray with = InflatingPng::withChunk(picture, type.constData(), data);
    QCOMPARE(PictureFile::pixelChunks(with), kept ? with : picture);
}

void tst_PictureFile::malformedChunkTablesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");

    const QByteArray picture = PictureFile::pixelChunks(encoded(quarters(frame), "PNG"));
    constexpr int signature = 8;
    constexpr int header = 25;
    const auto withLength = [&picture](int at, quint32 length) {
        QByteArray bytes = picture;
        qToBigEndian(length, bytes.data() + at);
        return bytes;
    };
    const int data = signature + header; // the first data chunk
    const quint32 dataLength = qFromBigEndian<quint32>(picture.constData() + data);
    const quint32 toTheEnd = quint32(picture.size() - data - 12);

    QTest::newRow("as written") << picture << true;
    QTest::newRow("bytes after the end chunk") << picture + QByteArray(100, 'x') << true;
    QTest::newRow("cut in the middle of the data") << picture.left(data + 40) << false;
    QTest::newRow("cut before the end chunk") << picture.left(picture.size() - 12) << false;
    QTest::newRow("cut in the end chunk") << picture.left(picture.size() - 4) << false;
    QTest::newRow("cut in the header") << picture.left(signature + 10) << false;
    QTest::newRow("signature only") << picture.left(signature) << false;
    QTest::newRow("length one past the file") << withLength(data, toTheEnd + 1) << false;
    QTest::newRow("length to the file's end exactly") << withLength(data, toTheEnd) << false;
    QTest::newRow("length of 4 GiB") << withLength(data, 0xffffffffu) << false;
    QTest::newRow("length of 2 GiB") << withLength(data, 0x80000000u) << false;
    QTest::newRow("length one short") << withLength(data, dataLength - 1) << false;
    QTest::newRow("header longer than a header") << withLength(signature, 14) << false;
    QByteArray unknown = picture;
    unknown.replace(data + 4, 4, "TVNO");
    QTest::newRow("data chunk of an unknown kind the decoder needs") << unknown << false;
    QByteArray notLetters = picture;
    notLetters.replace(data + 4, 4, QByteArray("ID\0T", 4));
    QTest::newRow("chunk type that is no letters") << notLetters << false;
}

// A chunk table that does not lead from the signature to the end chunk
// within the file is refused before anything is decoded, without a read
// past the bytes (the sanitizers' build checks that).
void tst_PictureFile::malformedChunkTablesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);

    QCOMPARE(!PictureFile::pixelChunks(bytes).isEmpty(), read);
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(ConfigFixtures::writeFile(fileName, bytes));
    QCOMPARE(!PictureFile::read(fileName, frame, PictureFile::Fit::AsIs).isNull(), read);
}

// A picture is read into a buffer of its file's size, not of the largest
// file allowed, some 64 MiB for a crosshair sheet on a screen scaled twice.
void tst_PictureFile::bufferIsTheFileSize()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QByteArray picture = encoded(quarters(frame), "PNG");
    QVERIFY(ConfigFixtures::writeFile(fileName, picture));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 largest = PictureFile::honestFileSize(QSize(2048, 2048), 64);
    QVERIFY(largest > 32 * 1024 * 1024);
    const QByteArray bytes = PictureFile::fileBytes(file, largest);
    QCOMPARE(bytes, picture);
    QVERIFY2(bytes.capacity() <= picture.size() + 64,
             qPrintable(QString::number(bytes.capacity())));

    QVERIFY(file.seek(0));
    QVERIFY(PictureFile::fileBytes(file, picture.size() - 1).isEmpty());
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
