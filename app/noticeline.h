#pragma once

#include <QLabel>

class QTimer;

// The line left of the saving buttons: for a moment what just happened (the
// file saved, the wheel that cannot be bound, a key the game reads no code
// for), else for as long as a capture runs how to cancel it. It takes the
// room left of the buttons whatever its text, so that showing it moves
// nothing.
class NoticeLine : public QLabel
{
    Q_OBJECT

public:
    enum class Notice { Saved, WheelDuringCapture, UnknownKey };

    explicit NoticeLine(QWidget *parent = nullptr);

    // Shown for a moment, then the line goes back to what it says for good.
    void tell(Notice notice);
    void setCaptureRunning(bool running);

private:
    void showCaptureHint();

    QTimer *timer;
    bool captureRunning = false;
};
