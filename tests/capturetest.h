#pragma once

// Helpers shared by the tests of the key buttons: bindings with a code
// changed, captures driven through the window's own input routing, and the
// "[keys]" line that "Appliquer" writes.

#include <functional>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/config_window.h"
#include "helperchecks.h"
#include "keys/keybutton.h"
#include "windowtest.h"

// A settings file of the default settings but for the "[keys]" line.
inline QByteArray settingsWithKeys(const QList<int> &codes)
{
    return settingsText({ { "[keys]", ConfigFixtures::keysLine(codes) } });
}

inline QList<int> withCode(QList<int> codes, int index, int code)
{
    codes[index] = code;
    return codes;
}

inline QKeyButton *keyButton(ConfigWindow &window, const QString &action)
{
    return window.findChild<QKeyButton *>(action);
}

inline int enabledKeyButtons(ConfigWindow &window)
{
    int enabled = 0;
    for (const QKeyButton *button : window.findChildren<QKeyButton *>())
        enabled += button->isEnabled() ? 1 : 0;
    return enabled;
}

// A dark palette of the kind desktop themes use.
inline QPalette darkPalette()
{
    return QPalette(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
}

inline QTabWidget *tabs(ConfigWindow &window)
{
    return window.findChild<QTabWidget *>(QStringLiteral("tabs"));
}

// Shows the window with the "touches" page in front, so that the key buttons
// lie where input is aimed; false when the window is not shown.
inline bool showKeysPage(ConfigWindow &window)
{
    window.show();
    HELPER_VERIFY(QTest::qWaitForWindowExposed(&window));
    tabs(window)->setCurrentIndex(1);
    return true;
}

// The same, active, so that Ctrl+Z and Tab reach it.
inline bool showActive(ConfigWindow &window)
{
    HELPER_VERIFY(showKeysPage(window));
    window.activateWindow();
    HELPER_VERIFY(QTest::qWaitForWindowActive(&window));
    return true;
}

// The codes the 34 key buttons show, by action.
inline QList<int> shownCodes(ConfigWindow &window)
{
    QList<int> codes;
    for (const GameData::Action &action : GameData::actions)
        codes << int(keyButton(window, QString::fromUtf8(action.identifier))->key());
    return codes;
}

// The state of the window at one moment of a capture.
struct Observation
{
    bool seen = false;
    const QKeyButton *button = nullptr; // the capturing one
    bool capturing = false;
    QString text;
    int enabledKeyButtons = -1;
    bool buttonEnabled = false;
    QWidget *mouseGrabber = nullptr;
    QWidget *keyboardGrabber = nullptr;
};

inline Observation observe(ConfigWindow &window, QKeyButton *button)
{
    return { true,
             button,
             window.isCapturing(),
             button->text(),
             enabledKeyButtons(window),
             button->isEnabled(),
             QWidget::mouseGrabber(),
             QWidget::keyboardGrabber() };
}

// Starts a capture on the key button with `start`, by default a click on
// it, which returns only when the capture ends. Shortly after the capture
// has started, the window's state is noted and `input` runs from inside the
// capture's wait.
inline Observation runCapture(ConfigWindow &window, QKeyButton *button,
                              const std::function<void()> &input,
                              const std::function<void()> &start = {})
{
    Observation seen;
    QTimer during;
    during.setSingleShot(true);
    QElapsedTimer waiting;
    QObject::connect(&during, &QTimer::timeout, &window, [&] {
        // A start by keys delivers its press and its release in turn: on a
        // slow system the moment may come between them, before the capture.
        if (!window.isCapturing() && waiting.elapsed() < 2000) {
            during.start(20);
            return;
        }
        seen = observe(window, button);
        if (input)
            input();
    });
    waiting.start();
    during.start(150);
    if (start)
        start();
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

// A capture that ran as it should: the other key buttons locked and the
// input grabbed while it waited, the capturing button not looking disabled;
// everything released once it ended, and the focus on the capturing button.
inline bool verifyCaptureRan(const Observation &seen, ConfigWindow &window)
{
    HELPER_VERIFY2(seen.seen, "the click did not start a capture");
    HELPER_VERIFY(seen.capturing);
    HELPER_COMPARE(seen.text, QStringLiteral("Appuyez...5"));
    HELPER_COMPARE(seen.enabledKeyButtons, 1);
    HELPER_VERIFY2(seen.buttonEnabled, "the capturing button was disabled");
    HELPER_COMPARE(seen.mouseGrabber, &window);
    HELPER_COMPARE(seen.keyboardGrabber, &window);

    HELPER_COMPARE(window.findChildren<QKeyButton *>().size(), 34);
    HELPER_COMPARE(enabledKeyButtons(window), 34);
    HELPER_COMPARE(QWidget::mouseGrabber(), nullptr);
    HELPER_COMPARE(QWidget::keyboardGrabber(), nullptr);
    HELPER_COMPARE(window.focusWidget(), seen.button);
    return true;
}

// A capture of the key, by its release, that ran as it should.
inline bool captureKey(ConfigWindow &window, QKeyButton *button, Qt::Key key)
{
    const Observation seen
        = runCapture(window, button, [&] { QTest::keyRelease(window.windowHandle(), key); });
    return verifyCaptureRan(seen, window);
}

// The shown entry of the key button's context menu that starts with the
// text, or nullptr.
inline QAction *menuEntry(QKeyButton *button, const QString &start)
{
    const QList<QAction *> actions = button->actions();
    for (QAction *action : actions) {
        if (action->isVisible() && action->text().startsWith(start))
            return action;
    }
    return nullptr;
}

// Triggers that entry, as a player picking it would.
inline bool triggerMenuEntry(QKeyButton *button, const QString &start)
{
    QAction *entry = menuEntry(button, start);
    HELPER_VERIFY2(entry, qPrintable(QStringLiteral("no menu entry ") + start));
    entry->trigger();
    return true;
}

// Runs `open`, which may open a menu (a context menu, a button's), and
// returns the entries of the menu that opened, none when none did. The entry named `pick` is chosen
// as a player would click it; without one the menu is closed.
inline QStringList contextMenu(const std::function<void()> &open, const QString &pick = {})
{
    QStringList entries;
    QTimer shown;
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, qApp, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            entries << action->text();
            if (!pick.isEmpty() && action->text() == pick)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    shown.start(0);
    open();
    return entries;
}

// The value line of "[keys]" in a written file, or a note of what is amiss.
inline QByteArray keysLineOf(const QByteArray &file)
{
    const QByteArrayList lines = file.split('\n');
    const qsizetype header = lines.indexOf(QByteArrayLiteral("[keys]\r"));
    if (header < 0 || header + 1 >= lines.size() || !lines.at(header + 1).endsWith('\r'))
        return "(no [keys] line in the saved file)";
    return lines.at(header + 1).chopped(1);
}

// Presses "Appliquer" and returns the value line of "[keys]" it wrote.
inline QByteArray savedKeysLine(ConfigWindow &window)
{
    if (!clickButton(window, QStringLiteral("applyButton")))
        return "(no \"Appliquer\" button)";
    return keysLineOf(GameFolder::savedSettings());
}

// Where a mouse press aimed at `target` lands in window coordinates: a widget
// by object name, the "armes" tab, or the capturing key button itself.
inline QPoint aimPoint(ConfigWindow &window, const QString &target, QKeyButton *capturing)
{
    if (target == QLatin1String("armes tab")) {
        QTabBar *bar = tabs(window)->tabBar();
        return bar->mapTo(&window, bar->tabRect(2).center());
    }
    QWidget *widget = target.isEmpty() ? capturing : window.findChild<QWidget *>(target);
    return widget ? widget->mapTo(&window, widget->rect().center()) : QPoint();
}

// A right click on the key button, delivered to the window as the platform
// delivers it.
inline void rightClick(ConfigWindow &window, QKeyButton *button)
{
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                      aimPoint(window, QString(), button));
}
