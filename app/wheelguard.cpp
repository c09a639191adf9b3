#include "wheelguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QSlider>
#include <QWidget>

namespace {

bool turnsOnWheel(const QObject *object)
{
    return qobject_cast<const QSlider *>(object) || qobject_cast<const QComboBox *>(object)
        || qobject_cast<const QAbstractSpinBox *>(object);
}

// Focus the player gives a widget on purpose.
bool chosenByThePlayer(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason;
}

// Focus that comes back to the widget that had it: a popup that closes, the
// window that is active again. The widget stays as chosen as it was.
bool comesBack(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

WheelGuard::WheelGuard(QWidget *window)
    : QObject(window)
    , window(window)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!turnsOnWheel(widget))
            continue;
        // The toolkit would give the focus to a widget the wheel turns over.
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->installEventFilter(this);
    }
}

// During a capture every widget of the window is watched, through the
// application, which sees the wheel before them.
void WheelGuard::setCaptureRunning(bool running)
{
    if (running == captureRunning)
        return;
    captureRunning = running;
    if (running)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Where the focus comes from tells; where it goes does not, as a popup
    // of the widget's own takes it for a while.
    if (event->type() == QEvent::FocusIn && turnsOnWheel(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (chosenByThePlayer(reason))
            chosen.insert(watched);
        else if (!comesBack(reason))
            chosen.remove(watched);
        return false;
    }
    // A click on the widget that has the focus already chooses it too.
    if (event->type() == QEvent::MouseButtonPress && turnsOnWheel(watched)) {
        chosen.insert(watched);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    if (captureRunning) {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != window)
            return false;
        emit wheelDuringCapture();
        return true;
    }
    if (static_cast<QWidget *>(watched)->hasFocus() && chosen.contains(watched))
        return false;
    // Ignored, the wheel goes on to the widget's parents, up to the pages.
    event->ignore();
    return true;
}
