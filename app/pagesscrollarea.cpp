#include "pagesscrollarea.h"

PagesScrollArea::PagesScrollArea(QWidget *pages)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(pages);
    // The keyboard stays with the pages' own widgets, Ctrl+Tab with the tabs;
    // moving the focus scrolls the one it reaches into view.
    setFocusPolicy(Qt::NoFocus);
    // The window's background shows through, as around the bare pages.
    viewport()->setAutoFillBackground(false);
    pages->setAutoFillBackground(false);
}

// A scroll area bounds its wish to a few dozen lines of text; the pages want
// all of their own.
QSize PagesScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}
