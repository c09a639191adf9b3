#include "wheelguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSlider>
#include <QWidget>

namespace {

bool turnsOnWheel(const QObject *object)
{
    return qobject_cast<const QSlider *>(object) || qobject_cast<const QComboBox *>(object)
        || qobject_cast<const QAbstractSpinBox *>(object);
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
    if (event->type() != QEvent::Wheel)
        return false;
    if (captureRunning) {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != window)
            return false;
        emit wheelDuringCapture();
        return true;
    }
    if (static_cast<QWidget *>(watched)->hasFocus())
        return false;
    // Ignored, the wheel goes on to the widget's parents, up to the pages.
    event->ignore();
    return true;
}
