#pragma once

#include <QScrollArea>

// Holds one tab page and scrolls it where the window is too small for it,
// the tab bar and the saving buttons staying in place. It asks for the
// page's whole size, so that where there is room the page shows as it would
// on its own.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget *page);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
};
