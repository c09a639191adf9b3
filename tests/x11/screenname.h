#pragma once

#include <QSize>
#include <QString>

class QWidget;

// What a screenshot's name says of the screen that the window is on: "-"
// and its size in pixels (left out where it is `plainPixels`), "-x" and the
// scale where there is one, "-wm" where a window manager runs.
QString screenSuffix(const QWidget *window, const QSize &plainPixels = QSize());
