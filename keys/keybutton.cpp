#include "keybutton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "app/config_window.h"
#include "keycodes.h"

namespace {

constexpr int captureTicks = 50; // about five seconds
constexpr int tickMilliseconds = 100;
constexpr int passMilliseconds = 100;
constexpr int sleepMilliseconds = 10;

} // namespace

QKeyButton::QKeyButton(int code, ConfigWindow *window) : ownerWindow(window)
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
