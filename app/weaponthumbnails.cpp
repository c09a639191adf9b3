/*
 * Gives labels their pictures lazily: show() notes the model wanted, and a label not yet visible
 * waits for its Show event, caught by the event filter. Both ways end in showNow(), which takes
 * the pixmap for the label's present pixel ratio from the cache, or has it read and scaled.
 */
#include "weaponthumbnails.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QSizeF>

#include "picturefile.h"
#include "settings/gamedata.h"

namespace {

// The picture at the screen's resolution: as large as its own pixels say,
// within the frame, and drawn with as many pixels as the screen shows there.
QPixmap atPixelRatio(const QImage &image, const QSize &frame, qreal ratio)
{
    if (image.isNull())
        return QPixmap();
    QSize shown = image.size();
    if (shown.width() > frame.width() || shown.height() > frame.height())
        shown.scale(frame, Qt::KeepAspectRatio);
    // A 200 by 50 picture in a 100 by 50 frame is shown 100 by 25; at ratio 2 that takes 200 by 50
    // pixels, its own size, so it is drawn unscaled.
    const QSize pixels = (QSizeF(shown) * ratio).toSize();
    QPixmap pixmap
        = QPixmap::fromImage(pixels == image.size() ? image
                                                    : image.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

WeaponThumbnails::WeaponThumbnails(QObject *parent)
    : QObject(parent)
{
}

void WeaponThumbnails::show(QLabel *thumb, const QString &model)
{
    // The map of models also tells which labels are watched already.
    if (!models.contains(thumb))
        thumb->installEventFilter(this);
    models.insert(thumb, model);
    if (thumb->isVisible())
        showNow(thumb);
}

bool WeaponThumbnails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        showNow(static_cast<QLabel *>(watched));
    return QObject::eventFilter(watched, event);
}

void WeaponThumbnails::showNow(QLabel *thumb)
{
    const QPixmap shown = picture(models.value(thumb), thumb->devicePixelRatioF());
    // Copies of a cached pixmap share its key, so a label that has the picture already is not set
    // again.
    if (thumb->pixmap().cacheKey() != shown.cacheKey())
        thumb->setPixmap(shown);
}

QPixmap WeaponThumbnails::picture(const QString &model, qreal ratio)
{
    const std::pair<QString, qreal> key(model, ratio);
    const auto known = pictures.constFind(key);
    if (known != pictures.constEnd())
        return *known;
    const QSize frame(GameData::thumbnailWidth, GameData::thumbnailHeight);
    const QPixmap read = atPixelRatio(PictureFile::read(GameData::thumbnailFile(model),
                                                        (QSizeF(frame) * ratio).toSize(),
                                                        PictureFile::Fit::ScaledDown),
                                      frame, ratio);
    // A null picture is kept too: a file that gave none is not tried again at this ratio.
    pictures.insert(key, read);
    return read;
}
