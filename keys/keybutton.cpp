#include "keybutton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "app/config_window.h"
#include "keycodes.h"

namespace {

constexpr int captureTicks = 50; // about five seconds
constexpr int tickMilliseconds = 100;
constexpr int passMilliseconds = 100;
constexpr int sleepMilliseconds = 10;

// The toolkit sends the mouse wheel to the widget under the pointer even
// while another widget holds the mouse grab, so during a capture the tab bar,
// the combo boxes and the sliders would still turn. This swallows the wheel
// over the window while it lives.
class WheelBlocker : public QObject
{
public:
    explicit WheelBlocker(QWidget *window)
        : window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WheelBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Wheel && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window;
    }

private:
    QWidget *window;
};

} // namespace

QKeyButton::QKeyButton(int code, ConfigWindow *window)
    : ownerWindow(window)
{
    connect(this, &QKeyButton::clicked, this, &QKeyButton::saisirKey);
    setKey(unsigned(code));
}

void QKeyButton::setKey(unsigned int code)
{
    // A key button only holds real codes: a negative or too large code from
    // the file shows as 255, a 0 as the left button.
    keyCode = code > 255 ? 255 : code == 0 ? 1 : code;
    setText(keyName(keyCode));
}

void QKeyButton::saisirKey()
{
    ownerWindow->disableKeyButtons();
    ownerWindow->startCapture();
    ownerWindow->grabKeyboard();
    ownerWindow->grabMouse();
    const WheelBlocker wheelBlocker(ownerWindow);

    // The window's event handlers end the capture from inside the event
    // processing below; each tick lasts its full time whatever happens.
    int ticks = 0;
    while (ownerWindow->isCapturing() && ticks < captureTicks) {
        ++ticks;
        setText(QStringLiteral("Appuyez...%1").arg((60 - ticks) / 10));
        QElapsedTimer stopwatch;
        stopwatch.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, passMilliseconds);
            QThread::msleep(sleepMilliseconds);
        } while (stopwatch.elapsed() < tickMilliseconds);
    }
    const bool captured = !ownerWindow->isCapturing();

    ownerWindow->enableKeyButtons();
    ownerWindow->releaseKeyboard();
    ownerWindow->releaseMouse();

    setKey(captured ? unsigned(ownerWindow->capturedKey()) : keyCode);
    ownerWindow->storeKeys();
}
