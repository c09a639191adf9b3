#pragma once

#include <QScrollArea>

// Holds one tab page and scrolls it up and down where the window is too
// short for it, the tab bar and the saving buttons staying in place. It asks
// for the page's whole size, so that where there is room the page shows as
// it would on its own, and for the page's smallest width beside the
// vertical bar at the least, so that the window is never narrowed to a
// sideways bar.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget *page);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
};
