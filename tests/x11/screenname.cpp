#include "screenname.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtMath>

QString screenSuffix(const QWidget *window, const QSize &plainPixels)
{
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    // The screen's size in the window's units is rounded up where the scale
    // does not divide it.
    const QSize units = window->screen()->geometry().size();
    const QSize pixels(qFloor(units.width() * ratio), qFloor(units.height() * ratio));
    QString suffix;
    if (pixels != plainPixels)
        suffix += QStringLiteral("-%1x%2").arg(pixels.width()).arg(pixels.height());
    if (!qFuzzyCompare(ratio, 1.0))
        suffix += QStringLiteral("-x") + QString::number(ratio);
    if (qEnvironmentVariableIsSet("XVFB_WM"))
        suffix += QStringLiteral("-wm");
    return suffix;
}
