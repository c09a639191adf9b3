#pragma once

#include <QObject>

class QWidget;

// Return and Enter press the focused push button of the window as Space
// does: the button goes down with the key and is clicked on its release, so
// that a key button starts its capture only once the key is up again.
class ReturnPresses : public QObject
{
    Q_OBJECT

public:
    // Serves the push buttons the window holds now.
    explicit ReturnPresses(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
