/*
 * Polls the cursor every 10 ms between start() and stop(), taking the mouse grab when the pointer
 * is over the window and releasing it when the pointer leaves.
 */
#include "pointerfollow.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

PointerFollow::PointerFollow(QWidget *window)
    : QObject(window)
    , window(window)
{
    timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, &PointerFollow::follow);
}

void PointerFollow::start()
{
    timer->start();
}

void PointerFollow::stop()
{
    timer->stop();
}

void PointerFollow::follow()
{
    const bool over = window->rect().contains(window->mapFromGlobal(QCursor::pos()));
    // Asking who grabs now makes a tick without a crossing do nothing.
    if (over && QWidget::mouseGrabber() != window)
        window->grabMouse();
    else if (!over && QWidget::mouseGrabber() == window)
        window->releaseMouse();
}
