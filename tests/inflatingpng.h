#pragma once

// PNG files written byte by byte, for the tests and the benchmark of the
// pictures' bounds: a chunk of any kind, and a picture whose compressed data
// inflates far beyond the pixels its header gives, as a hostile file's does.

#include <array>

#include <QByteArray>
#include <QSize>
#include <QtEndian>

namespace InflatingPng {

inline quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 c = 0xffffffffu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

inline QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A chunk: its length, its four-letter type, its data and their CRC.
inline QByteArray chunk(const char type[5], const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

enum class Place {
    AfterHeader, // read with the header, before any pixel
    BeforeEnd, // read after the pixels
};

// Puts the chunk right after the picture's header or in front of its last
// chunk, its end.
inline QByteArray withChunk(const QByteArray &png, const char type[5], const QByteArray &data,
                            Place place = Place::BeforeEnd)
{
    constexpr int headerEnd = 8 + 25;
    constexpr int endChunk = 12;
    const qsizetype at = place == Place::AfterHeader ? headerEnd : png.size() - endChunk;
    return png.left(at) + chunk(type, data) + png.mid(at);
}

// Deflate's bits: fields from their lowest bit on, Huffman codes from their
// highest.
class Bits
{
public:
    void field(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void code(quint32 value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    void zeros(qint64 count)
    {
        for (; count > 0 && used != 0; --count)
            bit(0);
        bytes.append(count / 8, '\0');
        for (count %= 8; count > 0; --count)
            bit(0);
    }
    QByteArray bytes;

private:
    void bit(quint32 on)
    {
        if (used == 0)
            bytes.append('\0');
        if (on)
            bytes.back() = char(quint8(bytes.back()) | (1u << used));
        used = (used + 1) % 8;
    }
    int used = 0;
};

// A zlib stream of about that many bytes that inflates to some thousand
// times its size: a zero, then 258 more zeros over and over, each time for
// two bits.
inline QByteArray inflatingStream(qint64 size)
{
    // One final block with its own codes: the literal 0 (10), the end of
    // the block (11), the longest length, 258 (0), and the distance 1 (0).
    // Their lengths are sent with the code length codes 18 (so many unused
    // codes, 0),
    // 1 (10) and 2 (11).
    Bits bits;
    bits.field(1, 1); // final block
    bits.field(2, 2); // own codes
    bits.field(286 - 257, 5); // literals and lengths up to 285
    bits.field(0, 5); // one distance code
    bits.field(18 - 4, 4); // code length code lengths given: up to the one for 1
    for (const int symbol : { 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1 })
        bits.field(symbol == 18 ? 1 : (symbol == 1 || symbol == 2) ? 2 : 0, 3);
    const auto unused = [&bits](int count) {
        bits.code(0, 1);
        bits.field(quint32(count - 11), 7);
    };
    bits.code(3, 2); // literal 0: length 2
    unused(138);
    unused(117); // literals 1 to 255
    bits.code(3, 2); // end of block: length 2
    unused(28); // lengths 257 to 284
    bits.code(2, 2); // length 258: length 1
    bits.code(2, 2); // distance 1: length 1

    bits.code(2, 2); // the first zero
    constexpr qint64 framing = 2 + 4;
    const qint64 repeats = qMax<qint64>(0, (size - framing - bits.bytes.size()) * 4);
    bits.zeros(2 * repeats); // length 258 (0), distance 1 (0)
    bits.code(3, 2); // end of block

    // Zeros leave the first sum of the Adler-32 at 1; the second counts them.
    const quint64 inflated = 1 + 258 * quint64(repeats);
    return QByteArray("\x78\x01", 2) + bits.bytes
        + bigEndian(quint32((inflated % 65521) << 16 | 1));
}

// A black 8-bit RGB picture of that size in a file of about that many
// bytes, whose one data chunk inflates to some thousand times its size.
inline QByteArray make(const QSize &size, qint64 fileSize)
{
    QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlacing
    constexpr qint64 framing = 8 + 25 + 12 + 12;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", inflatingStream(fileSize - framing)) + chunk("IEND", {});
}

// The chunks of notes that hold compressed data, which a decoder inflates
// as it meets them: a text, an international text and a colour profile.
enum class Note { Text, InternationalText, ColourProfile };

// The picture with a note of that kind whose compressed data, of that many
// bytes, inflate to some thousand times their size.
inline QByteArray withInflatingNote(const QByteArray &png, Note note, qint64 size,
                                    Place place = Place::AfterHeader)
{
    const QByteArray stream = inflatingStream(size);
    switch (note) {
    case Note::Text:
        return withChunk(png, "zTXt", QByteArray("Comment\0\0", 9) + stream, place);
    case Note::InternationalText:
        // Compressed, by deflate, with no language and no translated keyword.
        return withChunk(png, "iTXt", QByteArray("Comment\0\1\0\0\0", 12) + stream, place);
    case Note::ColourProfile:
        return withChunk(png, "iCCP", QByteArray("profil\0\0", 8) + stream, place);
    }
    return png;
}

} // namespace InflatingPng
