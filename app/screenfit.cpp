#include "screenfit.h"

#include <utility>

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
               && !frameCounted && window->windowHandle()->frameMargins() != fittedFrame) {
        frameCounted = true;
        fit();
    }
    return false;
}

void ScreenFit::fit()
{
    const QRect available = window->screen()->availableGeometry();
    const QMargins frame = window->windowHandle()->frameMargins();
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
    const QMargins frame = window->windowHandle()->frameMargins();
    const int room = available.height() - frame.top() - frame.bottom();
    if (room <= window->height())
        return;
    window->resize(window->width(), qMin(height, room));
    moveOntoArea(available, frame);
}

// A frame larger than the area keeps its top left corner on it.
void ScreenFit::moveOntoArea(const QRect &available, const QMargins &frame)
{
    const QRect outer = window->geometry().marginsAdded(frame);
    if (!available.contains(outer)) {
        window->move(
            qMax(available.left(), qMin(outer.left(), available.right() + 1 - outer.width())),
            qMax(available.top(), qMin(outer.top(), available.bottom() + 1 - outer.height())));
    }
}

int ScreenFit::wantedHeight(const QWidget *window, int width)
{
    const QLayout *layout = window->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}
