#pragma once

#include <functional>

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

// Fits a window to its screen's available area, frame and all, as it is
// first shown: the window takes the size it asks for in the room the area
// leaves inside the frame (a size it was given before it was shown is kept),
// and its frame is moved onto the area, up to its top where it runs past it,
// a pixel at least counted for each side of a Windows frame, whose borders
// the toolkit may tell as none. A window manager on X11 tells the
// frame only once it has framed the window, a moment after it appears: the
// window then fits once more with that frame.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // The window's size for the room, in the window's own units.
    using Sizing = std::function<QSize(const QSize &room)>;

    ScreenFit(QWidget *window, Sizing sizeFor);
    // Fits the window at the size it asks for, within the room.
    explicit ScreenFit(QWidget *window);

    // The size wanted, as wide as the room lets it, as high as the window's
    // layout asks at that width, and no larger than the room.
    static QSize within(const QWidget *window, QSize wanted, const QSize &room);

    // Makes the shown window as tall as given where its screen's area has
    // room for it, frame and all, else as tall as the area, moving it onto
    // the area; a maximized or full-screen window keeps its size.
    void growTo(int height);

    // The height the window's layout asks for at a width.
    static int wantedHeight(const QWidget *window, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void moveOntoArea(const QRect &available, const QMargins &frame);

    QWidget *window;
    Sizing sizeFor;
    bool fitted = false;
    bool sizeGiven = false;
    bool frameCounted = false;
    QMargins fittedFrame;
};
