#pragma once

#include <array>

#include <QIcon>
#include <QImage>

// The program's icon: a key cap bearing a crosshair, the two things the
// editor sets. It is drawn for each size rather than scaled, so that its
// strokes stay whole pixels wide and it still reads at 16 pixels.
class AppIcon
{
public:
    // The sizes of the window's icon and of the Windows program's icon file:
    // title bars, task bars, Explorer's views.
    static constexpr std::array<int, 5> sizes = { 16, 24, 32, 48, 256 };

    // The icon drawn at size x size pixels, on a transparent ground.
    static QImage image(int size);

    // The icon at every size of `sizes`.
    static QIcon icon();
};
