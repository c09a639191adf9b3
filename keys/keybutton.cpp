#include "keybutton.h"

#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QThread>

#include "app/config_window.h"
#include "keycodes.h"
#include "keymap/sharedkeymark.h"

namespace {

constexpr int captureTicks = 50; // about five seconds
constexpr int tickMilliseconds = 100;
constexpr int passMilliseconds = 100;
constexpr int sleepMilliseconds = 10;

// Lets the context menu open for a right press on the button itself, or from
// the keyboard. Where the platform opens menus on the release, the press that
// ended a capture went to the window holding the grab, and its release would
// otherwise open the menu of the button under the pointer, idle again by then.
class MenuGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            rightPressed = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        } else if (event->type() == QEvent::ContextMenu) {
            const bool fromPress = std::exchange(rightPressed, false);
            return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse
                && !fromPress;
        }
        return false;
    }

private:
    bool rightPressed = false;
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
    updateAccessibleName();
}

void QKeyButton::setActionName(const QString &name)
{
    action = name;
    updateAccessibleName();
}

void QKeyButton::updateAccessibleName()
{
    setAccessibleName(action.isEmpty() ? QString()
                                       : action + QStringLiteral(" : ") + keyName(keyCode));
}

void QKeyButton::setDefaultKey(unsigned int code)
{
    defaultCode = code;
    if (!defaultKeyAction) {
        // Does what a capture of the default key would do.
        defaultKeyAction = new QAction(this);
        connect(defaultKeyAction, &QAction::triggered, this, [this] {
            setKey(defaultCode);
            ownerWindow->storeKeys();
        });
        addAction(defaultKeyAction);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        installEventFilter(new MenuGuard(this));
    }
    defaultKeyAction->setText(QStringLiteral("Touche par défaut : ") + keyName(code));
}

void QKeyButton::setSharedWith(const QStringList &actions)
{
    if (actions.isEmpty()) {
        setToolTip(QString());
        setAccessibleDescription(QString());
        setStyleSheet(QString());
        setIcon(QIcon());
        return;
    }
    setToolTip(QStringLiteral("Aussi utilisée par : ") + actions.join(QStringLiteral(", ")));
    setAccessibleDescription(toolTip());
    // A style sheet rather than a palette: native styles such as the Windows
    // one draw push buttons from the system theme and ignore the palette's
    // button colour.
    const SharedKeyColours colours = sharedKeyColours(ownerWindow->palette());
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 3px; padding: 3px 6px; }"
                       " QPushButton:disabled { color: %4; }")
            .arg(colours.fill.name(), colours.text.name(), colours.disabledText.name(),
                 colours.disabledText.name()));
    // The colour alone would not tell every player: the mark's symbol
    // stands beside the key's name.
    setIcon(sharedKeyIcon(ownerWindow->palette()));
}

void QKeyButton::saisirKey()
{
    // The capturing button stays enabled: the window's grabs take all input
    // meanwhile, and a click that reaches it all the same starts nothing.
    if (capturing)
        return;
    capturing = true;
    // A screen reader hears the countdown's meaning; the key's name comes
    // back with the key.
    if (!action.isEmpty())
        setAccessibleName(action + QStringLiteral(" : appuyez sur une touche"));
    ownerWindow->disableKeyButtons(this);
    ownerWindow->startCapture();
    ownerWindow->grabKeyboard();
    ownerWindow->grabMouse();

    // The window's event handlers end the capture from inside the event
    // processing below; each tick lasts its full time, unless the window is
    // closed, which ends the capture at once.
    const auto windowOpen = [this] { return ownerWindow->isVisible(); };
    int ticks = 0;
    while (ownerWindow->isCapturing() && ticks < captureTicks && windowOpen()) {
        ++ticks;
        setText(QStringLiteral("Appuyez...%1").arg((60 - ticks) / 10));
        QElapsedTimer stopwatch;
        stopwatch.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, passMilliseconds);
            QThread::msleep(sleepMilliseconds);
        } while (stopwatch.elapsed() < tickMilliseconds && windowOpen());
    }
    // Escape, or a key with no code the game reads, binds nothing: the
    // capture ends as a time-out does.
    const int code = ownerWindow->capturedKey();
    const bool captured = !ownerWindow->isCapturing() && isGameKey(code);

    ownerWindow->enableKeyButtons();
    ownerWindow->releaseKeyboard();
    ownerWindow->releaseMouse();

    setKey(captured ? unsigned(code) : keyCode);
    ownerWindow->storeKeys();
    capturing = false;
    // Whatever the outcome, the next Space starts a capture of this action
    // again, never a saving button.
    setFocus(Qt::OtherFocusReason);
}
