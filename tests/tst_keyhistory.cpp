#include <functional>

#include <QAction>
#include <QApplication>
#include <QtTest>

#include "app/keyhistory.h"
#include "capturetest.h"
#include "gamefoldertest.h"
#include "keymap/keymapmodel.h"

using namespace ConfigFixtures;

// The history of the key bindings: every capture, "Touche par défaut" and
// "Toutes les touches par défaut" can be taken back, the latest first, by
// Ctrl+Z or by the key button's menu, and made again by Ctrl+Shift+Z or
// Ctrl+Y; the record, the shared-key marks and the keyboard map follow. The
// history is tested on its own too, without a window.
class tst_KeyHistory : public GameFolderTest
{
    Q_OBJECT

public:
    tst_KeyHistory();

private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void latestFirstOncePerPress();
    void menuNamesWhatItRestores();
    void undoKeepsAnotherProgramsKeys();
    void keysTakenFromTheFileLeaveTheHistory();
    void historyFeedsTheMap();
    void heldHistoryKeepsStill();
    void formerKey();
};

namespace {

// Custom bindings: "avancer" on W, "sauter" on A, "accroupir" on Space,
// which "tirer" on the left button does not share.
const QList<int> customKeys = withCode(withCode(withCode(defaultKeys(), 0, 87), 4, 65), 5, 32);

enum class Change { Capture, DefaultKey, AllDefaults };
enum class Way { Keyboard, Menu };

bool makeChange(ConfigWindow &window, Change change)
{
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));
    switch (change) {
    case Change::Capture:
        return captureKey(window, sauter, Qt::Key_B);
    case Change::DefaultKey:
        return triggerMenuEntry(sauter, QString::fromUtf8("Touche par défaut"));
    case Change::AllDefaults:
        return triggerMenuEntry(sauter, QString::fromUtf8("Toutes les touches par défaut"));
    }
    return false;
}

bool undo(ConfigWindow &window, Way way)
{
    if (way == Way::Keyboard) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        return true;
    }
    return triggerMenuEntry(keyButton(window, QStringLiteral("sauter")),
                            QString::fromUtf8("Revenir"));
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Way)

tst_KeyHistory::tst_KeyHistory()
    : GameFolderTest(Scope::EachTest, settingsWithKeys(customKeys))
{
}

void tst_KeyHistory::undoAndRedo_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QList<int>>("changed");

    const QList<int> captured = withCode(customKeys, 4, 66);
    const QList<int> sauterDefault = withCode(customKeys, 4, 32);
    for (const Way way : { Way::Keyboard, Way::Menu }) {
        const char *by = way == Way::Keyboard ? "Ctrl+Z" : "the menu";
        QTest::addRow("capture, by %s", by) << Change::Capture << way << captured;
        QTest::addRow("default key, by %s", by) << Change::DefaultKey << way << sauterDefault;
        QTest::addRow("all defaults, by %s", by) << Change::AllDefaults << way << defaultKeys();
    }
}

// Undoing puts back all 34 keys as they were, into the record too, and the
// marks of shared keys with them; redoing makes the change again, by either
// of its keys.
void tst_KeyHistory::undoAndRedo()
{
    QFETCH(Change, change);
    QFETCH(Way, way);
    QFETCH(QList<int>, changed);

    ConfigWindow window;
    QVERIFY(showActive(window));
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));
    QKeyButton *accroupir = keyButton(window, QStringLiteral("accroupir"));
    QVERIFY(menuEntry(sauter, QStringLiteral("Revenir")) == nullptr);

    QVERIFY(makeChange(window, change));
    QCOMPARE(shownCodes(window), changed);
    QCOMPARE(savedKeysLine(window), keysLine(changed));
    // Once "sauter" is back on Space, "accroupir" shares it.
    QCOMPARE(accroupir->toolTip().isEmpty(), change != Change::DefaultKey);

    QVERIFY(undo(window, way));
    QCOMPARE(shownCodes(window), customKeys);
    QCOMPARE(sauter->text(), QStringLiteral("A"));
    QVERIFY(accroupir->toolTip().isEmpty());
    QCOMPARE(savedKeysLine(window), keysLine(customKeys));
    QVERIFY2(menuEntry(sauter, QStringLiteral("Revenir")) == nullptr, "nothing left to undo");

    for (const QKeyCombination redo : { Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y }) {
        QTest::keyClick(window.windowHandle(), redo.key(), redo.keyboardModifiers());
        QCOMPARE(shownCodes(window), changed);
        QCOMPARE(savedKeysLine(window), keysLine(changed));
        QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownCodes(window), customKeys);
    }
}

// Each Ctrl+Z takes back one change, the latest first, though the window
// hands every key press on twice.
void tst_KeyHistory::latestFirstOncePerPress()
{
    ConfigWindow window;
    QVERIFY(showActive(window));
    QVERIFY(makeChange(window, Change::Capture));
    QVERIFY(makeChange(window, Change::AllDefaults));
    QCOMPARE(shownCodes(window), defaultKeys());

    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), withCode(customKeys, 4, 66));
    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), customKeys);
    // Nothing more to take back.
    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), customKeys);
    QCOMPARE(savedKeysLine(window), keysLine(customKeys));
}

// The menu's entry names the key it puts back, and the action where the
// latest change was another button's; unchanged bindings add nothing.
void tst_KeyHistory::menuNamesWhatItRestores()
{
    ConfigWindow window;
    QVERIFY(showActive(window));
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));

    QVERIFY(makeChange(window, Change::Capture));
    QCOMPARE(menuEntry(sauter, QStringLiteral("Revenir"))->text(),
             QString::fromUtf8("Revenir à « A »"));
    QCOMPARE(menuEntry(avancer, QStringLiteral("Revenir"))->text(),
             QString::fromUtf8("Revenir à « A » pour Sauter"));
    // The entry comes first in the menu.
    QCOMPARE(sauter->actions().value(0), menuEntry(sauter, QStringLiteral("Revenir")));

    // A capture that times out or is cancelled changes nothing.
    QVERIFY(captureKey(window, avancer, Qt::Key_Escape));
    QCOMPARE(menuEntry(avancer, QStringLiteral("Revenir"))->text(),
             QString::fromUtf8("Revenir à « A » pour Sauter"));

    QVERIFY(makeChange(window, Change::AllDefaults));
    QCOMPARE(menuEntry(sauter, QStringLiteral("Revenir"))->text(),
             QString::fromUtf8("Revenir aux 3 touches précédentes"));
}

// Keys that a save took from another program stay when the player's own
// changes made before and after that save are taken back.
void tst_KeyHistory::undoKeepsAnotherProgramsKeys()
{
    ConfigWindow window;
    QVERIFY(showActive(window));
    QVERIFY(makeChange(window, Change::DefaultKey));
    // The game puts "avancer" on E meanwhile.
    const QList<int> others = withCode(customKeys, 0, 69);
    QVERIFY(writeFile(QStringLiteral("data/config.ini"), settingsWithKeys(others)));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(others, 4, 32)));
    QCOMPARE(shownCodes(window), withCode(others, 4, 32));

    QVERIFY(makeChange(window, Change::Capture));
    QCOMPARE(shownCodes(window), withCode(others, 4, 66));
    QVERIFY(undo(window, Way::Menu));
    QCOMPARE(shownCodes(window), withCode(others, 4, 32));
    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), others);
    QCOMPARE(savedKeysLine(window), keysLine(others));
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownCodes(window), withCode(others, 4, 32));
}

// A key that a save took from another program is no longer the history's:
// neither a change made before nor one taken back before puts another key
// on it, and the rest of those changes still goes back and forth.
void tst_KeyHistory::keysTakenFromTheFileLeaveTheHistory()
{
    const QString file = QStringLiteral("data/config.ini");
    ConfigWindow window;
    QVERIFY(showActive(window));
    QVERIFY(makeChange(window, Change::AllDefaults));
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));

    // The game puts "sauter" on E; the next save takes it.
    QVERIFY(writeFile(file, settingsWithKeys(withCode(defaultKeys(), 4, 69))));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 4, 69)));
    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), withCode(customKeys, 4, 69));
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownCodes(window), withCode(defaultKeys(), 4, 69));

    // Taken back, then the game puts "sauter" on F: making the change
    // again leaves F.
    QVERIFY(undo(window, Way::Menu));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(customKeys, 4, 69)));
    QVERIFY(writeFile(file, settingsWithKeys(withCode(customKeys, 4, 70))));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(customKeys, 4, 70)));
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownCodes(window), withCode(defaultKeys(), 4, 70));
    QVERIFY(undo(window, Way::Keyboard));
    QCOMPARE(shownCodes(window), withCode(customKeys, 4, 70));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(customKeys, 4, 70)));
}

namespace {

// A history without a window, over the default keys: what it restores is
// stored again at once, as the window does with its key buttons.
struct LoneHistory
{
    LoneHistory()
    {
        QObject::connect(&history, &KeyHistory::restore, &history,
                         [this](const KeyChange::Codes &restored) {
                             for (auto code = restored.begin(); code != restored.end(); ++code)
                                 codes[code.key()] = code.value();
                             history.store(codes);
                         });
    }

    void change(int action, int code)
    {
        codes[action] = code;
        history.store(codes);
    }

    QList<int> codes = defaultKeys();
    KeyMapModel map;
    KeyHistory history { codes, &map, nullptr };
};

} // namespace

// The keyboard map's model holds the keys as last stored: after a change,
// an undo and a redo, and after a save that took another program's keys,
// which also leave the history.
void tst_KeyHistory::historyFeedsTheMap()
{
    LoneHistory lone;
    KeyHistory &history = lone.history;
    const KeyMapModel &map = lone.map;
    QCOMPARE(map.actionsOn(32), QList<int> { 4 });
    QVERIFY(!history.undoEntry(4)->isVisible());

    lone.change(4, 65); // "sauter" on A
    QCOMPARE(map.actionsOn(65), QList<int> { 4 });
    QVERIFY(map.actionsOn(32).isEmpty());
    QVERIFY(history.undoEntry(4)->isVisible());
    QCOMPARE(history.undoEntry(4)->text(), QString::fromUtf8("Revenir à « Espace »"));
    QCOMPARE(history.undoEntry(0)->text(), QString::fromUtf8("Revenir à « Espace » pour Sauter"));
    // Storing the same keys again is no change.
    history.store(lone.codes);
    history.undoEntry(0)->trigger();
    QCOMPARE(history.storedCodes(), defaultKeys());
    QCOMPARE(map.actionsOn(32), QList<int> { 4 });
    history.shortcuts().at(1)->trigger();
    QCOMPARE(map.actionsOn(65), QList<int> { 4 });

    // Another program put "sauter" on E and "avancer" on W; a save took them.
    const QList<int> file = withCode(withCode(lone.codes, 4, 69), 0, 87);
    lone.codes = file;
    history.takeFromFile(file);
    QCOMPARE(history.storedCodes(), file);
    QCOMPARE(map.actionsOn(69), QList<int> { 4 });
    QCOMPARE(map.actionsOn(87), QList<int> { 0 });
    QVERIFY(map.actionsOn(65).isEmpty());
    QVERIFY(map.actionsOn(90).isEmpty());
    // The player's only change was on "sauter": nothing is left to undo.
    QVERIFY(!history.undoEntry(4)->isVisible());
    history.shortcuts().at(0)->trigger();
    QCOMPARE(history.storedCodes(), file);
    QCOMPARE(map.actionsOn(69), QList<int> { 4 });
}

// While a capture runs, Ctrl+Z and its redo change nothing.
void tst_KeyHistory::heldHistoryKeepsStill()
{
    LoneHistory lone;
    KeyHistory &history = lone.history;
    lone.change(4, 65);
    history.setHeld(true);
    for (QAction *shortcut : history.shortcuts())
        shortcut->trigger();
    QCOMPARE(history.storedCodes(), withCode(defaultKeys(), 4, 65));
    history.setHeld(false);
    history.shortcuts().at(0)->trigger();
    QCOMPARE(history.storedCodes(), defaultKeys());
}

// An action's former key is its key before the latest change of it that
// Ctrl+Z would take back: none for a key the file gave, nor for one a save
// took from another program.
void tst_KeyHistory::formerKey()
{
    LoneHistory lone;
    KeyHistory &history = lone.history;
    QCOMPARE(history.formerKey(4), -1);

    lone.change(4, 65); // "sauter" on A
    lone.change(0, 87); // "avancer" on W
    QCOMPARE(history.formerKey(4), 32);
    QCOMPARE(history.formerKey(0), 90);
    QCOMPARE(history.formerKey(1), -1);
    lone.change(4, 66); // then on B
    QCOMPARE(history.formerKey(4), 65);

    history.shortcuts().at(0)->trigger();
    QCOMPARE(history.formerKey(4), 32);
    history.shortcuts().at(0)->trigger();
    history.shortcuts().at(0)->trigger();
    QCOMPARE(history.formerKey(4), -1);
    QCOMPARE(history.formerKey(0), -1);
    history.shortcuts().at(1)->trigger();
    QCOMPARE(history.formerKey(4), 32);

    // Another program put "sauter" on E; a save took it.
    lone.codes = withCode(lone.codes, 4, 69);
    history.takeFromFile(lone.codes);
    QCOMPARE(history.formerKey(4), -1);
}

QTEST_MAIN(tst_KeyHistory)
#include "tst_keyhistory.moc"
