#pragma once

// Helpers shared by the tests of the game's pictures: the cells of the
// crosshair sheet, the files of the weapon thumbnails, pictures written into
// the game folder and colours compared.

#include <algorithm>
#include <cstdlib>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QtEndian>

#include "settings/gamedata.h"

// The colour of the crosshair sheet that lets the background through.
constexpr QRgb keyColour = qRgb(0, 0, 255);

// The cell of crosshair 1 to 16 in the sheet's grid, numbered row by row.
inline QImage crosshairCell(const QImage &sheet, int number)
{
    const int width = sheet.width() / GameData::viseurColumns;
    const int height = sheet.height() / GameData::viseurRows;
    return sheet.copy((number - 1) % GameData::viseurColumns * width,
                      (number - 1) / GameData::viseurColumns * height, width, height);
}

// The thumbnail of a weapon model, relative to the game folder.
inline QString thumbnailFile(const char *model)
{
    return GameData::thumbnailFile(QLatin1String(model));
}

// Saves the picture, making its folder first where needed.
inline bool writePicture(const QImage &picture, const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).path());
    return picture.save(fileName);
}

// How far apart two colours are: the differences of their red, green and
// blue added up.
inline int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
        + std::abs(qBlue(a) - qBlue(b));
}

// The picture as a BMP file that stores its top row first, as some programs
// write them: a negative height in the header, the rows in reading order.
inline QByteArray topDownBmp(const QImage &picture)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    const char *header = bmp.constData();
    const qint32 height = qFromLittleEndian<qint32>(header + 22);
    const int bitsPerPixel = qFromLittleEndian<quint16>(header + 28);
    const qint64 pixels = qFromLittleEndian<quint32>(header + 10);
    const qint64 rowBytes = (qint64(picture.width()) * bitsPerPixel + 31) / 32 * 4;
    QByteArray flipped = bmp;
    for (qint32 row = 0; row < height; ++row) {
        std::copy_n(bmp.constData() + pixels + (height - 1 - row) * rowBytes, rowBytes,
                    flipped.data() + pixels + row * rowBytes);
    }
    qToLittleEndian<qint32>(-height, flipped.data() + 22);
    return flipped;
}
