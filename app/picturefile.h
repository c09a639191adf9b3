#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads the pictures of the game folder so that no file can stall the start
// or swell the window, whatever lies there: only regular files are opened
// (a FIFO would block, a device never end), and a picture is decoded only
// when its header gives it at most as many pixels as SizeAllowance times the
// width by SizeAllowance times the height of the area it is shown in.
// Decoding costs time in proportion to the pixels even when the picture is
// read scaled, so a larger one is not read at all and its frame stays empty,
// as for a missing file.
namespace PictureFile {

constexpr int SizeAllowance = 2;

enum class Fit {
    AsIs, // the picture's own pixels, for cutting
    ScaledDown, // never larger than the area shown, proportions kept
};

// The picture in the file, or a null image where there is none to show.
QImage read(const QString &fileName, const QSize &shown, Fit fit);

} // namespace PictureFile
