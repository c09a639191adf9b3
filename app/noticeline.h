#pragma once

#include <QLabel>

class QTimer;

// The line left of the saving buttons: for a moment what just happened (the
// file saved, the wheel that cannot be bound, a key the game reads no code
// for), else for as long as a capture runs how to cancel it. It lies on the
// room that the window's layout keeps left of the buttons, whatever its
// text, so that showing it moves nothing; where its text needs more lines
// than that room holds, it wraps and grows upwards, over the pages' lower
// edge, and its lowest line stays beside the buttons.
class NoticeLine : public QLabel
{
    Q_OBJECT

public:
    enum class Notice { Saved, WheelDuringCapture, UnknownKey, Restored };

    // The room is a widget of the window's layout, which the line covers.
    explicit NoticeLine(QWidget *room);

    // Shown for a moment, then the line goes back to what it says for good.
    void tell(Notice notice);
    void setCaptureRunning(bool running);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCaptureHint();
    void place();

    QWidget *room;
    QTimer *timer;
    bool captureRunning = false;
};
