#pragma once

#include <QObject>

class QTimer;
class QWidget;

// The mouse grab of a key capture. The frame around the window, its close
// button, and every other window belong to the window manager: the grab
// holds the mouse only while the pointer is over the window itself, so that
// a click on the close button closes the window, as it does outside a
// capture, instead of being bound.
class PointerFollow : public QObject
{
    Q_OBJECT

public:
    explicit PointerFollow(QWidget *window);

    void start();
    void stop();

private:
    void follow();

    QWidget *window;
    QTimer *timer;
};
