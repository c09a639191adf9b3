#include "pagescrollarea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

PageScrollArea::PageScrollArea(QWidget *page)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(page);
    // The keyboard stays with the page's own widgets, Ctrl+Tab with the tabs;
    // moving the focus scrolls the one it reaches into view.
    setFocusPolicy(Qt::NoFocus);
    // The tab widget's ground shows through, as around the bare page.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
}

// A scroll area bounds its wish to a few dozen lines of text; the page wants
// all of its own.
QSize PageScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}

// The bar's width counts whether it shows or not, so that the smallest
// width does not change with the window's height.
QSize PageScrollArea::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return { widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + frame,
             QScrollArea::minimumSizeHint().height() };
}

// A page that a tab switch brings to the front has its new size, but its
// bars would follow only a moment later, after a first paint with the bars
// of the size it had when it was last in front: they follow at once.
void PageScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    QCoreApplication::sendPostedEvents(viewport(), QEvent::LayoutRequest);
}
