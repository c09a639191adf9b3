#pragma once

#include <QScrollArea>

// Holds the tab pages and scrolls them where the window is too small for
// them. It asks for their whole size, so that where there is room they show
// as they would on their own.
class PagesScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PagesScrollArea(QWidget *pages);

    QSize sizeHint() const override;
};
