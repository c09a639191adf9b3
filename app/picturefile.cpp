#include "picturefile.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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

} // namespace

namespace PictureFile {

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
    if (file.size() > largest)
        return QImage();
    QByteArray bytes = file.read(largest + 1);
    if (bytes.isEmpty() || bytes.size() > largest)
        return QImage();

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
    if (bytes.size() > honestFileSize(size, depth))
        return QImage();
    if (fit == Fit::ScaledDown && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace PictureFile
