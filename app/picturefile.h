#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QFile;

// Reads the pictures of the game folder so that no file can stall the start
// or swell the window, whatever lies there:
// - only regular files are opened (a FIFO would block, a device never end);
// - a picture is decoded only when its header gives it at most as many
//   pixels as SizeAllowance times the width by SizeAllowance times the
//   height of the area it is shown in: decoding costs time in proportion to
//   the pixels even when the picture is read scaled;
// - a file larger than its pixels stored raw, and a little more, is not
//   decoded either: compression never makes an honest picture larger, while
//   a few megabytes of compressed data can inflate for many seconds;
// - of a PNG only the chunks that make its pixels are decoded: notes,
//   colour profiles and chunks of other programs, which the decoder would
//   inflate before the first row, are left out; a PNG whose chunks do not
//   follow each other to its end is not decoded;
// - a decoding that takes longer than DecodingMs anyway is given up.
// Any such picture leaves its frame empty, as a missing file does.
namespace PictureFile {

constexpr int SizeAllowance = 2;

// What an honest picture file may hold beyond its raw pixels: its headers,
// palette and notes (a colour profile, the program that made it).
constexpr qint64 FileSlack = 64 * 1024;

// The longest decoding: the largest picture allowed takes a few
// milliseconds.
constexpr int DecodingMs = 250;

enum class Fit {
    AsIs, // the picture's own pixels, for cutting
    ScaledDown, // never larger than the area shown, proportions kept
};

// The largest file an honest picture of that size can be, with pixels of
// that many bits stored raw, each row padded.
qint64 honestFileSize(const QSize &size, int bitsPerPixel);

// The file's bytes, in a buffer of the file's own size, or none where the
// file holds more than that many bytes or cannot be read.
QByteArray fileBytes(QFile &file, qint64 most);

// The PNG with only the chunks that make its pixels: the header, the
// palette, the data, the end and the small fixed chunks of transparency and
// gamma, each as it stands. Empty where the bytes are no PNG or their chunks
// do not follow each other from the signature to the end chunk within them,
// or where a chunk the decoder cannot do without is of a kind it does not
// know.
QByteArray pixelChunks(const QByteArray &png);

// The picture in the file, or a null image where there is none to show.
QImage read(const QString &fileName, const QSize &shown, Fit fit);

} // namespace PictureFile
