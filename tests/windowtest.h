#pragma once

// Helpers shared by the window's page tests: a game folder of its own for
// each test, settings files written the way the editor writes them, and the
// player's input on the window's widgets.

#include <utility>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "app/config_window.h"
#include "configfixtures.h"
#include "helperchecks.h"
#include "settings/config.h"
#include "settings/gamelocation.h"

using ConfigFixtures::SettingsLines;

// The file the editor writes for the record's defaults, with the value lines
// of the given headers replaced.
inline QByteArray settingsText(const SettingsLines &changes = {})
{
    return ConfigFixtures::withValues(ConfigFixtures::defaultFile(), changes);
}

// The file with the value line of the header replaced.
inline QByteArray withLine(QByteArray file, const QByteArray &header, const QByteArray &line)
{
    return ConfigFixtures::withValues(std::move(file), { { header, line } });
}

// Whether the stand-in games of writeGame run here: they are shell scripts.
#ifdef Q_OS_LINUX
constexpr bool shellScripts = true;
#else
constexpr bool shellScripts = false;
#endif

// A stand-in for the game: a shell script with the execute bit.
inline bool writeGame(const QString &fileName, const QByteArray &commands)
{
    if (!ConfigFixtures::writeFile(fileName, "#!/bin/sh\n" + commands))
        return false;
    QFile file(fileName);
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A game folder with an empty "data" folder and a stand-in game that ends
// at once, the working directory for the helper's life, with the settings
// file when one is given.
class GameFolder
{
public:
    explicit GameFolder(const QByteArray &settings = {})
    {
        valid = folder.isValid() && folder.makeDataFolder()
            && writeGame(QLatin1String(GameLocation::gameFile), "exit 0\n")
            && (settings.isEmpty()
                || ConfigFixtures::writeFile(QLatin1String(Config::FileName), settings));
    }

    bool isValid() const { return valid; }
    QString path() const { return folder.path(); }

    static QByteArray savedSettings()
    {
        return ConfigFixtures::readFile(QLatin1String(Config::FileName));
    }

private:
    ConfigFixtures::ScratchFolder folder;
    bool valid = false;
};

// Notes when the window is closed, and whether a marker file existed then.
class CloseProbe : public QObject
{
public:
    CloseProbe(QWidget *window, const QString &marker)
        : marker(marker)
    {
        window->installEventFilter(this);
    }

    bool closed = false;
    bool markerWhenClosed = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close && !closed) {
            closed = true;
            markerWhenClosed = QFile::exists(marker);
        }
        return false;
    }

private:
    QString marker;
};

// Answers every message box that opens while it lives, keeping its text and
// whether the window was still shown at that moment.
class MessageCatcher : public QObject
{
public:
    explicit MessageCatcher(const QWidget *window)
    {
        connect(&timer, &QTimer::timeout, this, [this, window] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts.append(box->text());
            windowShown.append(window->isVisible());
            box->close();
        });
        timer.start(10);
    }

    QStringList texts;
    QList<bool> windowShown;

private:
    QTimer timer;
};

// Clicks the push button of that name, as the player does; false when the
// window has none.
inline bool clickButton(QWidget &window, const QString &name)
{
    auto *button = window.findChild<QPushButton *>(name);
    HELPER_VERIFY2(button, qPrintable(QStringLiteral("no push button ") + name));
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// A turn of the wheel towards the player as the platform delivers it: to
// the window, which routes it to the widget under the point and, where that
// one ignores it, on to its parents. Only a spontaneous wheel goes on, and
// sending an event would take that mark away.
inline void turnWheel(QWidget &window, QPoint position)
{
    QWheelEvent wheel(position, window.mapToGlobal(position), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window.windowHandle(), &wheel);
}

// The value a slider, combo box or spin box shows.
inline int shownValue(const QWidget *widget)
{
    if (auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return slider->value();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentIndex();
    return widget->property("value").toInt();
}

// A slider, a spin box and a combo box that the pages of a small window
// scroll past, with the tab of each: rows of the wheel tests.
inline void wheelTargetRows()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("widget");
    QTest::newRow("slider") << 0 << "msensSlider";
    QTest::newRow("spin box") << 0 << "fpsSpin";
    QTest::newRow("combo box") << 2 << "armeCombo1";
}

// The first widget of a page, which a switch to its tab gives the focus to,
// with the tab: rows of the wheel tests after a tab switch.
inline void tabSwitchTargetRows()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("widget");
    QTest::newRow("resolution") << 0 << "resolutionCombo";
    QTest::newRow("pistol") << 2 << "armeCombo0";
}

// The scroll area of the tab page in front, which scrolls that page alone.
inline QScrollArea *pageArea(const ConfigWindow &window)
{
    return qobject_cast<QScrollArea *>(
        window.findChild<QTabWidget *>(QStringLiteral("tabs"))->currentWidget());
}

// Shows the window at 800 x 600 with the tab in front, its page scrolled
// to the top; returns its vertical bar, null where it does not scroll.
inline QScrollBar *showScrollingPages(ConfigWindow &window, int tab)
{
    window.resize(800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
    QScrollBar *bar = pageArea(window)->verticalScrollBar();
    if (bar->maximum() <= 0)
        return nullptr;
    bar->setValue(0);
    return bar;
}

// Shows the window with the "armes" page in front: its thumbnails are read
// once the page is shown.
inline bool showWeaponsPage(ConfigWindow &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(2);
    return true;
}

// Types the text key by key; QTest types ASCII only, so other characters
// come as key events that carry just their text.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

// One input of the player, written "objectName=input": "click" clicks the
// widget, a key name in angle brackets ("<Up>", "<PgDown>", "<End>") presses
// that key on it, any other text picks that entry of a combo box or replaces
// the text of a spin box or line edit by typing it. False when the step
// cannot be run.
inline bool playerInput(ConfigWindow &window, const QString &step)
{
    const qsizetype equals = step.indexOf(QLatin1Char('='));
    HELPER_VERIFY2(equals > 0, qPrintable(step));
    const QString name = step.left(equals);
    const QString input = step.mid(equals + 1);
    auto *widget = window.findChild<QWidget *>(name);
    HELPER_VERIFY2(widget, qPrintable(QStringLiteral("no widget ") + name));

    if (input == QLatin1String("click")) {
        // A check box takes clicks on its box only.
        QPoint point = widget->rect().center();
        if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            point = check->style()
                        ->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check)
                        .center();
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    } else if (input.startsWith(QLatin1Char('<')) && input.endsWith(QLatin1Char('>'))) {
        const QKeySequence key(input.mid(1, input.size() - 2));
        HELPER_VERIFY2(key.count() == 1, qPrintable(step));
        QTest::keyClick(widget, key[0].key());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        const int index = combo->findText(input);
        HELPER_VERIFY2(index >= 0, qPrintable(step));
        combo->setCurrentIndex(index);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        typeText(spin, input);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, input);
    } else {
        HELPER_FAIL(qPrintable(QStringLiteral("no input for ") + step));
    }
    return true;
}

// Runs the inputs on a window opened on the folder's settings, then saves
// with "Appliquer"; false at the first step that cannot be run.
inline bool changeAndApply(const QStringList &steps)
{
    ConfigWindow window;
    window.show();
    HELPER_VERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &step : steps) {
        if (!playerInput(window, step))
            return false;
    }
    return clickButton(window, QStringLiteral("applyButton"));
}

// Opens the window on the settings (none when empty), runs the inputs, saves
// with "Appliquer" and checks that the file differs from the loaded one in
// the header's value line alone, which now reads the line; false when a step
// cannot be run or the file differs otherwise.
inline bool expectSavedLine(const QByteArray &settings, const QStringList &steps,
                            const QByteArray &header, const QByteArray &line)
{
    GameFolder folder(settings);
    HELPER_VERIFY(folder.isValid());
    if (!changeAndApply(steps))
        return false;
    const QByteArray loaded = settings.isEmpty() ? settingsText() : settings;
    const QByteArray expected = withLine(loaded, header, line);
    HELPER_VERIFY2(!expected.isEmpty(), header.constData());
    HELPER_COMPARE(GameFolder::savedSettings(), expected);
    return true;
}
