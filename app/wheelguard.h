#pragma once

#include <QObject>

class QWidget;

// The mouse wheel over the window. A slider, combo box or spin box of the
// window turns on the wheel only while it has the keyboard focus, which a
// click or Tab gives it, never the wheel itself; elsewhere the wheel goes on
// to the scrolling pages. While a capture runs, the window holds the mouse,
// but the toolkit still sends the wheel to the widget under the pointer: the
// wheel then turns nothing over the window, and the guard tells so, since no
// code binds it.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the value widgets the window holds now.
    explicit WheelGuard(QWidget *window);

    void setCaptureRunning(bool running);

signals:
    void wheelDuringCapture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    bool captureRunning = false;
};
