#include "picturefile.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "settings/heldfile.h"

namespace {

// The deepest pixels the game's formats store: 16 bits for each of red,
// green, blue and alpha.
constexpr int deepestPixel = 64;

// Bytes a picture's rows may take beyond their pixels: the PNG filter byte
// (one for each pass of an interlaced picture) or the padding of a BMP row.
constexpr qint64 rowPadding = 4;

// Picture bytes that run dry once the decoding has taken too long, which
// ends it with an error.
class DecodingBuffer : public QBuffer
{
public:
    explicit DecodingBuffer(QByteArray *bytes)
        : QBuffer(bytes)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (deadline.hasExpired())
            return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    const QDeadlineTimer deadline { PictureFile::DecodingMs };
};

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// A chunk's length, type and CRC.
constexpr qsizetype chunkFraming = 12;

// The chunks that make a PNG's pixels: the four the decoder needs, then
// the few of a fixed small size that say how its colours and transparency
// read. Every other chunk is notes (texts, a colour profile, a time) or
// another program's, and some hold compressed data that the decoder would
// inflate before the first row.
struct PixelChunk
{
    const char *type;
    quint32 longest;
};
constexpr PixelChunk pixelChunkTypes[] = {
    { "IHDR", 13 }, { "PLTE", 768 }, { "IDAT", 0x7fffffff }, { "IEND", 0 }, { "tRNS", 256 },
    { "gAMA", 4 },  { "cHRM", 32 },  { "sRGB", 1 },          { "sBIT", 4 },
};

bool isPixelChunk(QByteArrayView type, quint32 length)
{
    for (const PixelChunk &kept : pixelChunkTypes) {
        if (type == QByteArrayView(kept.type, 4))
            return length <= kept.longest;
    }
    return false;
}

bool isChunkType(QByteArrayView type)
{
    for (const char letter : type) {
        if (!(letter >= 'A' && letter <= 'Z') && !(letter >= 'a' && letter <= 'z'))
            return false;
    }
    return true;
}

} // namespace

namespace PictureFile {

QByteArray fileBytes(QFile &file, qint64 most)
{
    const qint64 size = file.size();
    if (size <= 0 || size > most)
        return QByteArray();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // A file that grows meanwhile is read as it was; one that shrinks, as
    // far as it goes.
    const qint64 read = file.read(bytes.data(), size);
    if (read <= 0)
        return QByteArray();
    bytes.truncate(qsizetype(read));
    return bytes;
}

QByteArray pixelChunks(const QByteArray &png)
{
    if (!png.startsWith(pngSignature))
        return QByteArray();
    QByteArray kept = pngSignature;
    for (qsizetype at = pngSignature.size();;) {
        const qsizetype left = png.size() - at;
        if (left < chunkFraming)
            return QByteArray();
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArrayView type(png.constData() + at + 4, 4);
        if (length > quint32(left - chunkFraming) || !isChunkType(type))
            return QByteArray();
        const qsizetype whole = chunkFraming + qsizetype(length);
        if (isPixelChunk(type, length))
            kept.append(png.constData() + at, whole);
        else if (type.front() >= 'A' && type.front() <= 'Z')
            return QByteArray(); // a chunk the decoder needs, unknown or too long
        at += whole;
        if (type == "IEND")
            return kept;
    }
}

qint64 honestFileSize(const QSize &size, int bitsPerPixel)
{
    const qint64 rowBytes = (qint64(size.width()) * bitsPerPixel + 7) / 8 + rowPadding;
    return qint64(size.height()) * rowBytes + FileSlack;
}

QImage read(const QString &fileName, const QSize &shown, Fit fit)
{
    if (!QFileInfo(fileName).isFile())
        return QImage();
    QFile file(fileName);
    if (!HeldFile::openForReading(file))
        return QImage();
    const QSize allowance = shown * SizeAllowance;
    // Whatever its header says, no picture of the allowance is larger.
    const qint64 largest = honestFileSize(allowance, deepestPixel);
    QByteArray bytes = fileBytes(file, largest);
    if (bytes.isEmpty())
        return QImage();
    const qint64 fileSize = bytes.size();
    if (bytes.startsWith(pngSignature)) {
        bytes = pixelChunks(bytes);
        if (bytes.isEmpty())
            return QImage();
    }

    DecodingBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A BMP stored top row first gives its height as a negative number.
    const QSize stated = reader.size();
    const QSize size(stated.width(), qAbs(stated.height()));
    if (!size.isValid() || size.isEmpty()
        || qint64(size.width()) * size.height() > qint64(allowance.width()) * allowance.height())
        return QImage();
    const QImage::Format format = reader.imageFormat();
    const int depth = format == QImage::Format_Invalid
        ? deepestPixel
        : QImage::toPixelFormat(format).bitsPerPixel();
    if (fileSize > honestFileSize(size, depth))
        return QImage();
    if (fit == Fit::ScaledDown && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace PictureFile
