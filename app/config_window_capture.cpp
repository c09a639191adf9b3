// The window's side of a key capture: the calls of the capturing key button,
// and the key and mouse input that ends a capture while the window grabs the
// keyboard and the mouse.

#include "config_window.h"

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>

#include "keyhistory.h"
#include "keys/keybutton.h"
#include "keys/keycodes.h"
#include "noticeline.h"
#include "pointerfollow.h"
#include "wheelguard.h"

namespace {

// The captured key where Escape cancelled the capture.
constexpr int cancelledCapture = -1;

} // namespace

// Until the key buttons are enabled again, the history keeps still, the
// wheel turns nothing, the notice line says how to cancel and the mouse grab
// follows the pointer.
void ConfigWindow::startCapture()
{
    captureActive = true;
    keyHistory->setHeld(true);
    wheelGuard->setCaptureRunning(true);
    notice->setCaptureRunning(true);
    pointerFollow->start();
}

// The window's close keys end the capture as Escape does and close the
// window, which the keyboard grab keeps them from doing on their own.
bool ConfigWindow::closesOnKey(QKeyEvent *event)
{
    if (!captureActive || event->key() != Qt::Key_F4
        || !event->modifiers().testFlag(Qt::AltModifier))
        return false;
    captureActive = false;
    captureCode = cancelledCapture;
    event->accept();
    close();
    return true;
}

void ConfigWindow::disableKeyButtons(const QKeyButton *capturing)
{
    capturingButton = capturing;
    for (QKeyButton *button : std::as_const(keyButtons)) {
        if (button != capturing)
            button->setEnabled(false);
    }
}

void ConfigWindow::enableKeyButtons()
{
    for (QKeyButton *button : std::as_const(keyButtons))
        button->setEnabled(true);
    pointerFollow->stop();
    // The capturing button stores its key next, which may offer a swap.
    captureEnding = true;
    keyHistory->setHeld(false);
    wheelGuard->setCaptureRunning(false);
    notice->setCaptureRunning(false);
    // A key the game reads no code for ended the capture; the binding stays.
    if (!captureActive && captureCode != cancelledCapture && !isGameKey(captureCode))
        notice->tell(NoticeLine::Notice::UnknownKey);
}

// A press off the window, which the grab took before the pointer was seen
// to leave, is no player's choice of a button.
void ConfigWindow::mousePressEvent(QMouseEvent *event)
{
    if (captureActive && event->button() != Qt::NoButton
        && rect().contains(event->position().toPoint())) {
        captureActive = false;
        captureCode = mouseButtonToVk(unsigned(event->button()));
    }
}

void ConfigWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!captureActive)
        return;
    captureActive = false;
    if (event->key() == Qt::Key_Escape) {
        captureCode = cancelledCapture;
        return;
    }
    // Some systems report AltGr as Control with the Alt modifier.
    const bool altGr
        = event->key() == Qt::Key_Control && event->modifiers().testFlag(Qt::AltModifier);
#ifdef Q_OS_WIN
    const quint32 windowsKey = event->nativeVirtualKey();
#else
    // Elsewhere the native key is the system's own code, an X11 key symbol
    // for instance, which a Windows code would misread.
    const quint32 windowsKey = 0;
#endif
    captureCode
        = qtKeyToVk(altGr ? int(Qt::Key_AltGr) : event->key(), event->modifiers(), windowsKey);
}
