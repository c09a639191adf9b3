#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

class QAction;
class QMenu;
class QPushButton;
class QTimer;

// The line left of the saving buttons: for a moment what just happened (the
// file saved, the wheel that cannot be bound, a key the game reads no code
// for, a key that other actions hold too, with the offer to swap), else for
// as long as a capture runs how to cancel it. It lies on the room that the
// window's layout keeps left of the buttons, whatever its text, so that
// showing it moves nothing; where its text needs more lines than that room
// holds, it wraps and grows upwards, over the pages' lower edge, and its
// lowest line stays beside the buttons; where the room is too narrow, it
// widens leftwards.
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

    // For a few seconds, and for as long as the player points at it or its
    // button has the focus: the key just captured is also that of the
    // holders, and an "Échanger" button offers the swap entries, one per
    // holder, opening them as a menu where there are several. Tab reaches the button from
    // the capturing key button, which gets the focus back when the offer
    // ends.
    void offerSwap(const QStringList &holders, const QList<QAction *> &entries, QWidget *capturing);
    // The keys changed: a standing offer no longer holds.
    void withdrawOffer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lapse();
    void endOffer();
    void showCaptureHint();
    int heightAt(int width, int roomHeight);
    void place();

    QWidget *room;
    QTimer *timer;
    QPushButton *swapButton;
    QMenu *swapMenu;
    QList<QAction *> offered;
    QPointer<QWidget> offerFrom;
    bool offerStanding = false;
    bool captureRunning = false;
};
