/*
 * Pulls encoded blocks from a source device and serves them as Latin-1 through QIODevice's reads.
 */
#include "latin1decoder.h"

#include <cstring>

namespace {

constexpr qint64 blockSize = 64 * 1024;

} // namespace

Latin1Decoder::Latin1Decoder(QIODevice *source, QStringConverter::Encoding encoding)
    : source(source)
    , decoder(encoding)
{
}

qint64 Latin1Decoder::readData(char *data, qint64 maxSize)
{
    // Loops because a block may give no text yet, as with half a character, which the decoder
    // keeps for the next.
    while (decoded.isEmpty()) {
        const QByteArray block = source->read(blockSize);
        if (block.isEmpty())
            return -1; // the end, or an error the source keeps

        decoded = QString(decoder(block)).toLatin1();
    }
    const qint64 size = qMin(maxSize, qint64(decoded.size()));
    std::memcpy(data, decoded.constData(), size_t(size));
    decoded.remove(0, size);
    return size;
}
