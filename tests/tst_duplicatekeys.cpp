#include <functional>
#include <utility>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>
#include <QtTest>

#include "capturetest.h"
#include "contrast.h"
#include "helperchecks.h"
#include "keymap/sharedkeymark.h"
#include "keys/keycodes.h"
#include "screenshottest.h"
#include "windowtest.h"

using namespace ConfigFixtures;

namespace {

// The marks the player sees, one line per key button that shows one: its
// action and its tooltip. A button whose colour, symbol, tooltip and the
// description a screen reader says disagree says so.
QStringList marks(ConfigWindow &window)
{
    const QColor normal = window.palette().color(QPalette::Button);
    QStringList marked;
    for (QKeyButton *button : window.findChildren<QKeyButton *>()) {
        const bool coloured = button->palette().color(QPalette::Button) != normal;
        const bool explained = !button->toolTip().isEmpty();
        const bool symbol = !button->icon().isNull();
        const QString described
            = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
        if (coloured != explained || coloured != symbol || described != button->toolTip())
            marked << button->objectName()
                    + QStringLiteral(": colour, symbol and tooltip disagree");
        else if (coloured)
            marked << button->objectName() + QStringLiteral(": ") + button->toolTip();
    }
    marked.sort();
    return marked;
}

// The mark of a button stands out from the normal buttons and reads well,
// enabled as it is between captures.
bool verifyWarningColour(const QKeyButton *button, const QPalette &windowPalette)
{
    const QColor fill = button->palette().color(QPalette::Active, QPalette::Button);
    const QColor text = button->palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor normal = windowPalette.color(QPalette::Active, QPalette::Button);
    HELPER_VERIFY2(fill.hsvHue() >= 15 && fill.hsvHue() <= 45 && fill.hsvSaturation() >= 100,
                   qPrintable(fill.name()));
    HELPER_VERIFY2(contrast(fill, normal) >= 1.3,
                   qPrintable(fill.name() + QLatin1String(" on ") + normal.name()));
    HELPER_VERIFY2(contrast(fill, text) >= 4.5,
                   qPrintable(text.name() + QLatin1String(" on ") + fill.name()));
    return true;
}

// The second entry of every key button's menu.
const QString allDefaultsEntry = QStringLiteral("Toutes les touches par défaut");

} // namespace

// Keys bound to several actions are marked on their buttons, and a button's
// context menu puts its action's default key back.
class tst_DuplicateKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sharedKeysFromFile_data();
    void sharedKeysFromFile();
    void captureMakesAndResolvesASharedKey();
    void restoreDefaultKey_data();
    void restoreDefaultKey();
    void restoreAllDefaultKeys_data();
    void restoreAllDefaultKeys();
    void noMenuFromACapture();
    void menuAfterATimeOut();
    void marksFollowThePalette();
    void symbolInEveryStyle_data();
    void symbolInEveryStyle();
    void screenshots_data();
    void screenshots();

private:
    QPalette startPalette;
    QString startStyle;
};

void tst_DuplicateKeys::initTestCase()
{
    startPalette = QApplication::palette();
    startStyle = QApplication::style()->name();
}

void tst_DuplicateKeys::cleanup()
{
    QApplication::setPalette(startPalette);
    QApplication::setStyle(startStyle);
}

void tst_DuplicateKeys::sharedKeysFromFile_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the defaults share no key") << defaultKeys() << QStringList();
    QTest::newRow("two actions share Espace")
        << withCode(defaultKeys(), 0, 32)
        << QStringList({ QStringLiteral("avancer: Aussi utilisée par : Sauter"),
                         QStringLiteral("sauter: Aussi utilisée par : Avancer") });
    QTest::newRow("three actions share O, one label with an ampersand")
        << withCode(withCode(defaultKeys(), 0, 79), 4, 79)
        << QStringList({ QStringLiteral("aff.points: Aussi utilisée par : Avancer, Sauter"),
                         QStringLiteral("avancer: Aussi utilisée par : Sauter, Score & fps"),
                         QStringLiteral("sauter: Aussi utilisée par : Avancer, Score & fps") });
    QTest::newRow("a 0 is held as the left button of Tirer")
        << withCode(defaultKeys(), 1, 0)
        << QStringList({ QStringLiteral("reculer: Aussi utilisée par : Tirer"),
                         QStringLiteral("tirer: Aussi utilisée par : Reculer") });
    QTest::newRow("300 and -5 are both held as 255")
        << withCode(withCode(defaultKeys(), 2, 300), 3, -5)
        << QStringList({ QStringLiteral("droite: Aussi utilisée par : Gauche"),
                         QStringLiteral("gauche: Aussi utilisée par : Droite") });
    QTest::newRow("labels with an accent and without a colon")
        << withCode(withCode(defaultKeys(), 30, 84), 22, 2)
        << QStringList({ QStringLiteral("recharger: Aussi utilisée par : Lunette"),
                         QStringLiteral("tchat_equipe: Aussi utilisée par : Tchat local"),
                         QStringLiteral("tchat_local: Aussi utilisée par : Tchat équipe"),
                         QStringLiteral("viser: Aussi utilisée par : Recharger") });
}

void tst_DuplicateKeys::sharedKeysFromFile()
{
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, expected);

    GameFolder folder(settingsWithKeys(codes));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QCOMPARE(marks(window), expected);

    // The marks are the buttons' alone: the record still holds the file's
    // codes, out-of-range ones included.
    QCOMPARE(savedKeysLine(window), keysLine(codes));
}

void tst_DuplicateKeys::captureMakesAndResolvesASharedKey()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));

    // While it waits, a screen reader hears that it does.
    QString named;
    const Observation seen = runCapture(window, sauter, [&] {
        named = sauter->accessibleName();
        QTest::keyRelease(window.windowHandle(), Qt::Key_Z);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(named, QStringLiteral("Sauter : appuyez sur une touche"));
    QCOMPARE(sauter->text(), QStringLiteral("Z"));
    QCOMPARE(sauter->accessibleName(), QStringLiteral("Sauter : Z"));
    QCOMPARE(marks(window),
             QStringList({ QStringLiteral("avancer: Aussi utilisée par : Sauter"),
                           QStringLiteral("sauter: Aussi utilisée par : Avancer") }));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 4, 90)));

    QVERIFY(captureKey(window, avancer, Qt::Key_W));
    QCOMPARE(avancer->text(), QStringLiteral("W"));
    QCOMPARE(avancer->accessibleName(), QStringLiteral("Avancer : W"));
    QCOMPARE(marks(window), QStringList());
    QCOMPARE(savedKeysLine(window), keysLine(withCode(withCode(defaultKeys(), 4, 90), 0, 87)));
}

void tst_DuplicateKeys::restoreDefaultKey_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("defaultText");

    QTest::newRow("Sauter back to Espace") << "sauter" << 4 << "Sauter"
                                           << "Espace";
    QTest::newRow("Tirer back to the left button") << "tirer" << 6 << "Tirer"
                                                   << "Clic G";
    QTest::newRow("Tchat équipe back to T") << "tchat_equipe" << 32 << "Tchat équipe"
                                            << "T";
}

void tst_DuplicateKeys::restoreDefaultKey()
{
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, defaultText);

    // The action shares O with "Score & fps"; "Msg Speciaux" holds a code no
    // button can, which the record keeps until a store.
    GameFolder folder(settingsWithKeys(withCode(withCode(defaultKeys(), index, 79), 33, 300)));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, action);
    QCOMPARE(marks(window).size(), 2);

    const QString entry = QStringLiteral("Touche par défaut : ") + defaultText;
    QCOMPARE(contextMenu([&] { rightClick(window, button); }, entry),
             QStringList({ entry, allDefaultsEntry }));
    QCOMPARE(button->text(), defaultText);
    QCOMPARE(button->key(), unsigned(defaultKeys().at(index)));
    QCOMPARE(marks(window), QStringList());
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 33, 255)));
}

void tst_DuplicateKeys::restoreAllDefaultKeys_data()
{
    QTest::addColumn<QString>("action"); // whose menu is opened

    QTest::newRow("from Avancer, itself moved") << "avancer";
    QTest::newRow("from Tirer, on its default already") << "tirer";
    QTest::newRow("from Msg Speciaux, out of range") << "message_spec";
}

// One entry puts every action back on its default key, as a capture of each
// would: the buttons, the marks and all 34 codes of the record.
void tst_DuplicateKeys::restoreAllDefaultKeys()
{
    QFETCH(QString, action);

    // "Avancer" on W, "Sauter" sharing O with "Score & fps", "Recharger"
    // sharing the right button with "Lunette", "Msg Speciaux" out of range.
    QList<int> codes = withCode(withCode(defaultKeys(), 0, 87), 4, 79);
    codes = withCode(withCode(codes, 22, 2), 33, 300);
    GameFolder folder(settingsWithKeys(codes));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QCOMPARE(marks(window).size(), 4);

    QKeyButton *button = keyButton(window, action);
    QVERIFY(button);
    const QStringList entries = contextMenu([&] { rightClick(window, button); }, allDefaultsEntry);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.last(), allDefaultsEntry);

    // The record's codes come from the buttons, so the saved line speaks for
    // all 34 of them.
    const std::pair<const char *, int> shown[] = { { "avancer", 0 },
                                                   { "sauter", 4 },
                                                   { "tirer", 6 },
                                                   { "recharger", 22 },
                                                   { "message_spec", 33 } };
    for (const auto &[identifier, index] : shown) {
        const QKeyButton *restored = keyButton(window, QLatin1String(identifier));
        QCOMPARE(restored->key(), unsigned(defaultKeys().at(index)));
        QCOMPARE(restored->text(), keyName(restored->key()));
    }
    QCOMPARE(marks(window), QStringList());
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));
}

void tst_DuplicateKeys::noMenuFromACapture()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));

    QStringList entriesDuring = { QStringLiteral("(no input)") };
    const Observation seen = runCapture(
        window, button, [&] { entriesDuring = contextMenu([&] { rightClick(window, button); }); });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(entriesDuring, QStringList());
    QCOMPARE(button->text(), QStringLiteral("Clic D"));
    QCOMPARE(marks(window),
             QStringList({ QStringLiteral("sauter: Aussi utilisée par : Lunette"),
                           QStringLiteral("viser: Aussi utilisée par : Sauter") }));

    // Where menus open on the release, the release of the press that ended
    // the capture reaches the button once it is idle again.
    const QPoint centre = button->rect().center();
    QCOMPARE(contextMenu([&] {
                 QContextMenuEvent release(QContextMenuEvent::Mouse, centre,
                                           button->mapToGlobal(centre));
                 QCoreApplication::sendEvent(button, &release);
             }),
             QStringList());

    // The menu key still opens the menu, and so does the next right click;
    // the capture can be taken back there, or Lunette take Sauter's former
    // key.
    const QStringList entries = { QStringLiteral("Revenir à « Espace »"),
                                  QStringLiteral("Échanger avec Lunette"),
                                  QStringLiteral("Touche par défaut : Espace"), allDefaultsEntry };
    QCOMPARE(contextMenu([&] {
                 QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre,
                                           button->mapToGlobal(centre));
                 QCoreApplication::sendEvent(button, &menuKey);
             }),
             entries);
    QCOMPARE(contextMenu([&] { rightClick(window, button); }, entries.at(2)), entries);
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(marks(window), QStringList());
}

// A capture that times out leaves the window's capture flag set; the button
// is idle all the same.
void tst_DuplicateKeys::menuAfterATimeOut()
{
    GameFolder folder(settingsWithKeys(withCode(defaultKeys(), 16, 90)));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("courir"));

    const Observation seen = runCapture(window, button, {});
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(button->text(), QStringLiteral("Z"));
    const QString entry = QStringLiteral("Touche par défaut : Shift");
    QCOMPARE(contextMenu([&] { rightClick(window, button); }, entry),
             QStringList({ entry, allDefaultsEntry }));
    QCOMPARE(button->text(), QStringLiteral("Shift"));
    QCOMPARE(marks(window), QStringList());
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));
}

void tst_DuplicateKeys::marksFollowThePalette()
{
    GameFolder folder(settingsWithKeys(withCode(defaultKeys(), 0, 32)));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    const QStringList expected = { QStringLiteral("avancer: Aussi utilisée par : Sauter"),
                                   QStringLiteral("sauter: Aussi utilisée par : Avancer") };
    QCOMPARE(marks(window), expected);
    QVERIFY(verifyWarningColour(avancer, window.palette()));
    const QColor lightFill = avancer->palette().color(QPalette::Button);

    // The application hands a new palette to its widgets from its event loop.
    QApplication::setPalette(darkPalette());
    QTRY_COMPARE(window.palette().color(QPalette::Button), darkPalette().color(QPalette::Button));
    QCOMPARE(keyButton(window, QStringLiteral("reculer"))->palette().color(QPalette::Button),
             darkPalette().color(QPalette::Button));
    QCOMPARE(marks(window), expected);
    QVERIFY(verifyWarningColour(avancer, window.palette()));
    QVERIFY(avancer->palette().color(QPalette::Button).lightness() < lightFill.lightness());

    QApplication::setPalette(startPalette);
    QTRY_COMPARE(window.palette().color(QPalette::Button), startPalette.color(QPalette::Button));
    QCOMPARE(marks(window), expected);
    QCOMPARE(avancer->palette().color(QPalette::Button), lightFill);
}

void tst_DuplicateKeys::symbolInEveryStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");

    QTest::newRow("Fusion") << "fusion" << false;
    QTest::newRow("Fusion, dark palette") << "fusion" << true;
    QTest::newRow("Windows") << "windows" << false;
}

// The shared key's symbol is drawn beside its name whatever draws the
// button, in the colour of its text.
void tst_DuplicateKeys::symbolInEveryStyle()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);

    QVERIFY(QApplication::setStyle(style));
    if (dark)
        QApplication::setPalette(darkPalette());
    GameFolder folder(settingsWithKeys(withCode(defaultKeys(), 0, 32)));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    QCOMPARE(avancer->text(), QStringLiteral("Espace"));
    const QColor text = sharedKeyColours(window.palette()).text;
    auto inkOf = [&] {
        const QImage shown = avancer->grab().toImage();
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                ink += contrast(shown.pixelColor(x, y), text) < 1.2;
        }
        return ink;
    };
    const int withSymbol = inkOf();
    avancer->setIcon(QIcon());
    const int nameAlone = inkOf();
    // The symbol at 16 pixels covers about a hundred of them.
    QVERIFY2(withSymbol - nameAlone >= 50,
             qPrintable(QStringLiteral("%1 against %2").arg(withSymbol).arg(nameAlone)));
}

void tst_DuplicateKeys::screenshots_data()
{
    paletteRows("touches-doublons.png", "touches-doublons-sombre.png");
}

// The "touches" page with "Avancer" and "Sauter" on Espace, and "Reculer"
// read as the left button that "Tirer" uses, written into the build tree to
// be looked at.
void tst_DuplicateKeys::screenshots()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);

    const RowPalette palette(dark);
    GameFolder folder(settingsWithKeys(withCode(withCode(defaultKeys(), 0, 32), 1, 0)));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QCOMPARE(marks(window).size(), 4);
    for (const char *action : { "avancer", "tirer" })
        QVERIFY2(verifyWarningColour(keyButton(window, QLatin1String(action)), window.palette()),
                 action);

    QVERIFY(saveScreenshot(&window, file));
}

QTEST_MAIN(tst_DuplicateKeys)
#include "tst_duplicatekeys.moc"
