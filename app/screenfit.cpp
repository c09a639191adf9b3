#include "screenfit.h"

#include <utility>

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The frame as the window system tells it. On Windows the toolkit tells it
// less the borders that Windows 10 and later leave invisible, which it
// estimates; where another system draws the frame, as an X11 window manager
// does under Wine, that leaves no border at all where the frame has one:
// there each side of a framed window counts a pixel at least. A move places
// the frame's top left corner, border or not.
QMargins frameOf(const QWidget *window)
{
    QMargins frame = window->windowHandle()->frameMargins();
#ifdef Q_OS_WIN
    if (!(window->windowFlags() & Qt::FramelessWindowHint)) {
        frame.setLeft(qMax(frame.left(), 1));
        frame.setRight(qMax(frame.right(), 1));
        frame.setBottom(qMax(frame.bottom(), 1));
    }
#endif
    return frame;
}

} // namespace

ScreenFit::ScreenFit(QWidget *window, Sizing sizeFor)
    : QObject(window)
    , window(window)
    , sizeFor(std::move(sizeFor))
{
    window->installEventFilter(this);
}

ScreenFit::ScreenFit(QWidget *window)
    : ScreenFit(window,
                [window](const QSize &room) { return within(window, window->sizeHint(), room); })
{
}

QSize ScreenFit::within(const QWidget *window, QSize wanted, const QSize &room)
{
    wanted.setWidth(qMin(wanted.width(), room.width()));
    if (window->layout())
        wanted.setHeight(wantedHeight(window, wanted.width()));
    return wanted.boundedTo(room);
}

bool ScreenFit::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Show && !std::exchange(fitted, true)) {
        sizeGiven = window->testAttribute(Qt::WA_Resized);
        fit(); // before the window first appears
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && fitted
               && !frameCounted && frameOf(window) != fittedFrame) {
        frameCounted = true;
        fit();
    }
    return false;
}

void ScreenFit::fit()
{
    const QRect available = window->screen()->availableGeometry();
    const QMargins frame = frameOf(window);
    fittedFrame = frame;
    if (!sizeGiven)
        window->resize(sizeFor(available.size().shrunkBy(frame)));
    moveOntoArea(available, frame);
}

void ScreenFit::growTo(int height)
{
    if (!window->isVisible() || height <= window->height()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect available = window->screen()->availableGeometry();
    const QMargins frame = frameOf(window);
    const int room = available.height() - frame.top() - frame.bottom();
    if (room <= window->height())
        return;
    window->resize(window->width(), qMin(height, room));
    moveOntoArea(available, frame);
}

// A window that runs off the area goes up to the area's top, where its
// title bar stays in reach whatever the frame below it; a frame larger than
// the area keeps its top left corner on it. Under Wine an X11 window manager
// frames the window lower than Windows places it, by its title bar: a window
// against the area's bottom would run past it.
void ScreenFit::moveOntoArea(const QRect &available, const QMargins &frame)
{
    const QRect outer = window->geometry().marginsAdded(frame);
    if (!available.contains(outer)) {
        const bool below = outer.bottom() > available.bottom() || outer.top() < available.top();
        window->move(
            qMax(available.left(), qMin(outer.left(), available.right() + 1 - outer.width())),
            below ? available.top() : outer.top());
    }
}

int ScreenFit::wantedHeight(const QWidget *window, int width)
{
    const QLayout *layout = window->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}
