#pragma once

#include <QObject>

class QWidget;

// Lets the mouse wheel scroll the pages past the value widgets under the
// pointer: a slider, combo box or spin box of the window turns on the wheel
// only while it has the keyboard focus, which a click or Tab gives it, never
// the wheel itself. Elsewhere the wheel goes on to the scrolling pages.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the value widgets the window holds now.
    explicit WheelGuard(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
