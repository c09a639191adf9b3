#include "appicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The drawing is laid out on a grid of 256 units.
constexpr qreal grid = 256;

// A stroke of `width` units, never thinner than `minimum` pixels, so that
// the small sizes keep every line.
qreal strokeWidth(qreal width, qreal minimum, qreal scale)
{
    return qMax(width, minimum / scale);
}

} // namespace

QImage AppIcon::image(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size / grid;
    painter.scale(scale, scale);
    // Small sizes leave out the cap's top face: the crosshair gets its room.
    const bool small = size < 32;

    // The key cap: a dark rounded square with a lighter top face.
    const QRectF cap(6, 6, 244, 244);
    QLinearGradient capShade(cap.topLeft(), cap.bottomLeft());
    capShade.setColorAt(0, QColor(0x45, 0x52, 0x63));
    capShade.setColorAt(1, QColor(0x1c, 0x22, 0x2b));
    painter.setPen(QPen(QColor(0x10, 0x14, 0x1a), strokeWidth(6, 1, scale)));
    painter.setBrush(capShade);
    painter.drawRoundedRect(cap, 44, 44);
    QPointF centre(128, 128);
    if (!small) {
        const QRectF face(30, 22, 196, 190);
        QLinearGradient faceShade(face.topLeft(), face.bottomLeft());
        faceShade.setColorAt(0, QColor(0x5c, 0x6b, 0x7f));
        faceShade.setColorAt(1, QColor(0x3a, 0x46, 0x55));
        painter.setPen(Qt::NoPen);
        painter.setBrush(faceShade);
        painter.drawRoundedRect(face, 30, 30);
        centre = face.center();
    }

    // The crosshair: a ring, four ticks that cross it and a dot, in a warm
    // colour that stands out on the dark cap.
    const QColor red(0xff, 0x5a, 0x36);
    const qreal ring = small ? 78 : 62;
    painter.setPen(QPen(red, strokeWidth(small ? 26 : 16, 1.5, scale), Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ring, ring);
    const qreal inner = small ? 34 : 26;
    const qreal outer = small ? 112 : 90;
    QPainterPath ticks;
    for (const QPointF direction :
         { QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1) }) {
        ticks.moveTo(centre + direction * inner);
        ticks.lineTo(centre + direction * outer);
    }
    painter.drawPath(ticks);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x8a));
    const qreal dot = strokeWidth(small ? 16 : 12, 1, scale);
    painter.drawEllipse(centre, dot, dot);
    return image;
}

QIcon AppIcon::icon()
{
    QIcon icon;
    for (const int size : sizes)
        icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}
