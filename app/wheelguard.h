#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// The mouse wheel over the window. A slider, combo box or spin box of the
// window turns on the wheel only while it has the keyboard focus that the
// player gave it, by a click on it or by Tab or Shift+Tab; the focus that a
// tab switch, a closing popup, the start or the window's activation hands
// over does not count, nor does the wheel itself. Elsewhere the wheel goes
// on to the scrolling pages. While a capture runs, the window holds the
// mouse, but the toolkit still sends the wheel to the widget under the
// pointer: the wheel then turns nothing over the window, and the guard tells
// so, since no code binds it.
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
    QSet<const QObject *> chosen; // focused by the player's click or Tab
    bool captureRunning = false;
};
