#pragma once

// Helpers shared by the window's page tests: a game folder of its own for
// each test, settings files written the way the editor writes them, and the
// player's input on the window's widgets.

#include <utility>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/config_window.h"
#include "settings/config.h"

using SettingsLines = std::vector<std::pair<QByteArray, QByteArray>>;

// The file the editor writes for the record's defaults, with the value lines
// of the given headers replaced.
inline QByteArray settingsText(const SettingsLines &changes = {})
{
    SettingsLines lines = {
        { "[debug]", "false" },
        { "[gamma]", "5" },
        { "[display]", "640,480,0,60,60,false,false" },
        { "[keys]",
          "90,83,68,81,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,113,112,122,82,49,"
          "50,51,52,53,54,55,13,9,84,59" },
        { "[server_xml]", Config::DefaultServerHost },
        { "[server_tchat]", Config::DefaultServerHost },
        { "[mouse]", "120" },
        { "[music_on]", "true" },
        { "[viseur]", "10,0,false,true" },
        { "[armes]", "0,0,0,0,0,0,0" },
        { "[sound]", "100,100" },
    };
    for (const auto &change : changes) {
        for (auto &line : lines) {
            if (line.first == change.first)
                line.second = change.second;
        }
    }
    QByteArray text;
    for (const auto &line : lines)
        text += line.first + "\r\n" + line.second + "\r\n";
    return text;
}

// The file with the value line of the header replaced.
inline QByteArray withLine(QByteArray file, const QByteArray &header, const QByteArray &line)
{
    const QByteArray headerLine = header + "\r\n";
    qsizetype start = file.startsWith(headerLine) ? 0 : file.indexOf("\r\n" + headerLine);
    if (start < 0)
        return {};
    if (start > 0)
        start += 2;
    const qsizetype valueStart = start + headerLine.size();
    const qsizetype valueEnd = file.indexOf("\r\n", valueStart);
    return file.replace(valueStart, valueEnd - valueStart, line);
}

// A game folder with an empty "data" folder, the working directory for the
// helper's life, with the settings file when one is given.
class GameFolder
{
public:
    explicit GameFolder(const QByteArray &settings = {})
        : previous(QDir::currentPath())
    {
        valid = dir.isValid() && QDir(dir.path()).mkdir(QStringLiteral("data"))
            && QDir::setCurrent(dir.path());
        if (valid && !settings.isEmpty())
            valid = writeFile(QLatin1String(Config::FileName), settings);
    }
    ~GameFolder() { QDir::setCurrent(previous); }
    GameFolder(const GameFolder &) = delete;
    GameFolder &operator=(const GameFolder &) = delete;

    bool isValid() const { return valid; }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray savedSettings()
    {
        QFile file(QLatin1String(Config::FileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString previous;
    QTemporaryDir dir;
    bool valid = false;
};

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
// the text of a spin box or line edit by typing it.
inline void playerInput(ConfigWindow &window, const QString &step)
{
    const qsizetype equals = step.indexOf(QLatin1Char('='));
    QVERIFY2(equals > 0, qPrintable(step));
    const QString name = step.left(equals);
    const QString input = step.mid(equals + 1);
    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));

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
        QVERIFY2(key.count() == 1, qPrintable(input));
        QTest::keyClick(widget, key[0].key());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        const int index = combo->findText(input);
        QVERIFY2(index >= 0, qPrintable(input));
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
        QFAIL(qPrintable(QStringLiteral("no input for ") + step));
    }
}

// Runs the inputs on a window opened on the folder's settings, then saves
// with "Appliquer".
inline void changeAndApply(const QStringList &steps)
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &step : steps) {
        playerInput(window, step);
        if (QTest::currentTestFailed())
            return;
    }
    auto *apply = window.findChild<QPushButton *>(QStringLiteral("applyButton"));
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
}

// Opens the window on the settings (none when empty), runs the inputs, saves
// with "Appliquer" and checks that the file differs from the loaded one in
// the header's value line alone, which now reads the line.
inline void expectSavedLine(const QByteArray &settings, const QStringList &steps,
                            const QByteArray &header, const QByteArray &line)
{
    GameFolder folder(settings);
    QVERIFY(folder.isValid());
    changeAndApply(steps);
    if (QTest::currentTestFailed())
        return;
    const QByteArray loaded = settings.isEmpty() ? settingsText() : settings;
    const QByteArray expected = withLine(loaded, header, line);
    QVERIFY2(!expected.isEmpty(), header.constData());
    QCOMPARE(GameFolder::savedSettings(), expected);
}
