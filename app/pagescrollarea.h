#pragma once

#include <QScrollArea>

// Holds one tab page and scrolls it up and down where the window is too low
// for it, the tab bar and the saving buttons staying in place. It asks for
// the page's whole size, so that where there is room the page shows as it
// would on its own; where the page scrolls, it asks for the bar's width
// beside the page's, so that the page never scrolls sideways.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget *page);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool scrollsUpAndDown() const;
    void askAgain();

    bool scrolling = false; // as the last minimum size said
};
