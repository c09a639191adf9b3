#include "picturefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

QImage read(const QString &fileName, const QSize &shown, Fit fit)
{
    if (!QFileInfo(fileName).isFile())
        return QImage();
    QImageReader reader(fileName);
    const QSize size = reader.size();
    const qint64 allowed = qint64(SizeAllowance) * shown.width() * SizeAllowance * shown.height();
    if (!size.isValid() || qint64(size.width()) * size.height() > allowed)
        return QImage();
    if (fit == Fit::ScaledDown && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace PictureFile
