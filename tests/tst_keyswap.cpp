#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "app/noticeline.h"
#include "capturetest.h"
#include "gamefoldertest.h"
#include "keymap/keymapmodel.h"
#include "screenshottest.h"

using namespace ConfigFixtures;

// A capture that gives a key another action holds offers, for a few
// seconds, to give that action the capturing one's former key, in one
// change that Ctrl+Z takes back; the menu of a shared key offers the same.
class tst_KeySwap : public GameFolderTest
{
    Q_OBJECT

private slots:
    void swapThroughTheNotice_data();
    void swapThroughTheNotice();
    void threeActionsOnOneKey();
    void doingNothingKeepsTheKeyShared();
    void swapThroughTheMenu();
    void noOfferWithoutAFormerKey_data();
    void noOfferWithoutAFormerKey();
    void offerOfAnUndoneCapture();
    void swapAfterCapturingAgain();
    void repeatedClicks();
    void screenshots_data();
    void screenshots();
};

namespace {

constexpr int avancer = 0;
constexpr int sauter = 4;
constexpr int courir = 16;

NoticeLine *noticeLine(ConfigWindow &window)
{
    return window.findChild<NoticeLine *>(QStringLiteral("notice"));
}

QPushButton *swapButton(ConfigWindow &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("swapButton"));
}

// The window shown, then the action's capture of Space, which another
// action holds: the offer stands.
bool captureSpace(ConfigWindow &window, const QString &action)
{
    HELPER_VERIFY(showActive(window));
    HELPER_VERIFY(captureKey(window, keyButton(window, action), Qt::Key_Space));
    HELPER_VERIFY2(window.findChild<QWidget *>(QStringLiteral("swapButton"))->isVisible(),
                   "no offer");
    return true;
}

void undo(ConfigWindow &window)
{
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
}

// The swap offered, as the player sees it and a screen reader says it.
bool verifyOffer(ConfigWindow &window, const QString &text, const QString &accessibleName)
{
    NoticeLine *line = noticeLine(window);
    QPushButton *button = swapButton(window);
    HELPER_VERIFY(line && button);
    HELPER_VERIFY2(line->isVisible(), "no offer");
    HELPER_COMPARE(line->text(), text);
    HELPER_VERIFY(button->isVisible());
    HELPER_COMPARE(button->text(), QStringLiteral("Échanger"));
    HELPER_COMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                   accessibleName);
    return true;
}

bool verifyNoOffer(ConfigWindow &window)
{
    HELPER_VERIFY2(!swapButton(window)->isVisible(), "an offer stands");
    return true;
}

// A menu takes the activation with it; the player's next keys go to the
// window again.
bool activateAgain(ConfigWindow &window)
{
    window.activateWindow();
    HELPER_VERIFY(QTest::qWaitForWindowActive(&window));
    return true;
}

const KeyMapModel *mapModel(ConfigWindow &window)
{
    return window.findChild<KeyMapModel *>();
}

} // namespace

void tst_KeySwap::swapThroughTheNotice_data()
{
    QTest::addColumn<bool>("byKeyboard");

    QTest::newRow("a click") << false;
    QTest::newRow("Tab, then Space") << true;
}

// "Avancer" takes Espace from "Sauter": "Échanger" gives "Sauter" Z, the
// former key of "Avancer", and one Ctrl+Z takes the swap back, leaving the
// key shared as the capture left it; the next takes the capture back.
void tst_KeySwap::swapThroughTheNotice()
{
    QFETCH(bool, byKeyboard);

    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    QKeyButton *sauterButton = keyButton(window, QStringLiteral("sauter"));
    const QList<int> captured = withCode(defaultKeys(), avancer, 32);
    QCOMPARE(shownCodes(window), captured);
    QVERIFY(verifyOffer(window, QStringLiteral("Touche aussi utilisée par Sauter"),
                        QStringLiteral("Échanger avec Sauter")));
    QCOMPARE(swapButton(window)->toolTip(),
             QStringLiteral("Sauter prend « Z » ; Avancer garde « Espace »"));
    QVERIFY(!sauterButton->toolTip().isEmpty());

    if (byKeyboard) {
        QCOMPARE(QApplication::focusWidget(), avancerButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), swapButton(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::mouseClick(swapButton(window), Qt::LeftButton);
    }
    const QList<int> swapped = withCode(captured, sauter, 90);
    QCOMPARE(shownCodes(window), swapped);
    QCOMPARE(sauterButton->text(), QStringLiteral("Z"));
    QVERIFY(sauterButton->toolTip().isEmpty());
    QVERIFY(avancerButton->toolTip().isEmpty());
    QVERIFY(verifyNoOffer(window));
    QCOMPARE(QApplication::focusWidget(), avancerButton);
    QCOMPARE(mapModel(window)->actionsOn(90), QList<int> { sauter });
    QCOMPARE(mapModel(window)->actionsOn(32), QList<int> { avancer });
    QCOMPARE(savedKeysLine(window), keysLine(swapped));

    undo(window);
    QCOMPARE(shownCodes(window), captured);
    QCOMPARE(sauterButton->toolTip(), QStringLiteral("Aussi utilisée par : Avancer"));
    QCOMPARE(mapModel(window)->actionsOn(32), (QList<int> { avancer, sauter }));
    undo(window);
    QCOMPARE(shownCodes(window), defaultKeys());
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownCodes(window), swapped);
}

// Espace is already "Avancer"'s and "Sauter"'s, from the file: "Échanger"
// opens one entry per holder, and the menus of their key buttons offer
// nothing, since the file gave no former key.
void tst_KeySwap::threeActionsOnOneKey()
{
    const QList<int> fromFile = withCode(defaultKeys(), avancer, 32);
    QVERIFY(writeFile(QLatin1String(Config::FileName), settingsWithKeys(fromFile)));
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("courir")));
    QKeyButton *courirButton = keyButton(window, QStringLiteral("courir"));
    QVERIFY(verifyOffer(window, QStringLiteral("Touche aussi utilisée par Avancer et Sauter"),
                        QStringLiteral("Échanger avec Avancer ou Sauter")));
    QVERIFY(!menuEntry(keyButton(window, QStringLiteral("avancer")), QStringLiteral("Échanger")));
    QVERIFY(!menuEntry(keyButton(window, QStringLiteral("sauter")), QStringLiteral("Échanger")));

    const QStringList entries
        = contextMenu([&] { QTest::mouseClick(swapButton(window), Qt::LeftButton); },
                      QStringLiteral("Échanger avec Sauter"));
    QCOMPARE(entries,
             QStringList({ QStringLiteral("Échanger avec Avancer"),
                           QStringLiteral("Échanger avec Sauter") }));
    const QList<int> swapped = withCode(withCode(fromFile, courir, 32), sauter, 16);
    QCOMPARE(shownCodes(window), swapped);
    QVERIFY(verifyNoOffer(window));
    // "Courir" and "Avancer" still share Espace; "Courir" can still give
    // "Avancer" its former key.
    QCOMPARE(courirButton->toolTip(), QStringLiteral("Aussi utilisée par : Avancer"));
    QVERIFY(menuEntry(courirButton, QStringLiteral("Échanger avec Avancer")));
    QVERIFY(!menuEntry(courirButton, QStringLiteral("Échanger avec Sauter")));

    QVERIFY(activateAgain(window));
    undo(window);
    QCOMPARE(shownCodes(window), withCode(fromFile, courir, 32));
    undo(window);
    QCOMPARE(shownCodes(window), fromFile);
    QVERIFY(!menuEntry(courirButton, QStringLiteral("Échanger")));
}

// Left alone, the offer goes after a few seconds, but not while its button
// has the focus; both actions keep the key, marked.
void tst_KeySwap::doingNothingKeepsTheKeyShared()
{
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    QVERIFY(verifyOffer(window, QStringLiteral("Touche aussi utilisée par Sauter"),
                        QStringLiteral("Échanger avec Sauter")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), swapButton(window));
    QTest::qWait(7000);
    QVERIFY2(swapButton(window)->isVisible(), "the offer went under the focus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), avancerButton);
    QTRY_VERIFY_WITH_TIMEOUT(!noticeLine(window)->isVisible(), 3000);

    const QList<int> shared = withCode(defaultKeys(), avancer, 32);
    QCOMPARE(shownCodes(window), shared);
    QCOMPARE(avancerButton->toolTip(), QStringLiteral("Aussi utilisée par : Sauter"));
    QCOMPARE(keyButton(window, QStringLiteral("sauter"))->toolTip(),
             QStringLiteral("Aussi utilisée par : Avancer"));
    QCOMPARE(savedKeysLine(window), keysLine(shared));
}

// The menu of the shared key makes the same swap, from the action that
// moved onto the key; the other action, whose key came from the file, has
// no former key to give.
void tst_KeySwap::swapThroughTheMenu()
{
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    QKeyButton *sauterButton = keyButton(window, QStringLiteral("sauter"));
    const QList<int> captured = withCode(defaultKeys(), avancer, 32);
    QCOMPARE(contextMenu([&] { rightClick(window, sauterButton); }),
             QStringList({ QStringLiteral("Revenir à « Z » pour Avancer"),
                           QStringLiteral("Touche par défaut : Espace"),
                           QStringLiteral("Toutes les touches par défaut") }));

    const QString entry = QStringLiteral("Échanger avec Sauter");
    QCOMPARE(contextMenu([&] { rightClick(window, avancerButton); }, entry),
             QStringList({ QStringLiteral("Revenir à « Z »"), entry,
                           QStringLiteral("Touche par défaut : Z"),
                           QStringLiteral("Toutes les touches par défaut") }));
    const QList<int> swapped = withCode(captured, sauter, 90);
    QCOMPARE(shownCodes(window), swapped);
    QVERIFY(verifyNoOffer(window));
    QVERIFY(!menuEntry(avancerButton, QStringLiteral("Échanger")));
    QCOMPARE(mapModel(window)->actionsOn(90), QList<int> { sauter });
    QCOMPARE(menuEntry(sauterButton, QStringLiteral("Revenir"))->text(),
             QStringLiteral("Revenir à « Espace »"));

    QVERIFY(activateAgain(window));
    undo(window);
    QCOMPARE(shownCodes(window), captured);
    QVERIFY(menuEntry(avancerButton, entry));
    QCOMPARE(savedKeysLine(window), keysLine(captured));
}

void tst_KeySwap::noOfferWithoutAFormerKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QList<int>>("after");

    // Espace again: no change, the key stays shared as the file gave it.
    QTest::newRow("the same key again") << Qt::Key_Space << withCode(defaultKeys(), avancer, 32);
    QTest::newRow("Escape") << Qt::Key_Escape << withCode(defaultKeys(), avancer, 32);
    QTest::newRow("a key the game reads no code for")
        << Qt::Key_Hyper_L << withCode(defaultKeys(), avancer, 32);
    QTest::newRow("a free key") << Qt::Key_W << withCode(defaultKeys(), avancer, 87);
}

// A capture that moved no action onto another's key offers nothing.
void tst_KeySwap::noOfferWithoutAFormerKey()
{
    QFETCH(Qt::Key, key);
    QFETCH(QList<int>, after);

    QVERIFY(writeFile(QLatin1String(Config::FileName),
                      settingsWithKeys(withCode(defaultKeys(), avancer, 32))));
    ConfigWindow window;
    QVERIFY(showActive(window));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    QVERIFY(captureKey(window, avancerButton, key));
    QCOMPARE(shownCodes(window), after);
    QVERIFY(verifyNoOffer(window));
    for (const char *action : { "avancer", "sauter" })
        QVERIFY(!menuEntry(keyButton(window, QLatin1String(action)), QStringLiteral("Échanger")));
}

// Ctrl+Z of the capture withdraws its offer; an entry kept from it swaps
// nothing.
void tst_KeySwap::offerOfAnUndoneCapture()
{
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    QPointer<QAction> entry = menuEntry(avancerButton, QStringLiteral("Échanger avec Sauter"));
    QVERIFY(entry);

    undo(window);
    QCOMPARE(shownCodes(window), defaultKeys());
    QVERIFY(verifyNoOffer(window));
    QVERIFY(!noticeLine(window)->isVisible());
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(shownCodes(window), defaultKeys());
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));
}

// A capture during the offer withdraws it; the next offer gives the former
// key that capture left, not the first one.
void tst_KeySwap::swapAfterCapturingAgain()
{
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QKeyButton *avancerButton = keyButton(window, QStringLiteral("avancer"));
    bool offerDuring = true;
    QVERIFY(verifyCaptureRan(runCapture(window, avancerButton,
                                        [&] {
                                            offerDuring = swapButton(window)->isVisible();
                                            QTest::keyRelease(window.windowHandle(), Qt::Key_W);
                                        }),
                             window));
    QVERIFY(!offerDuring);
    QVERIFY(verifyNoOffer(window));
    QVERIFY(!menuEntry(avancerButton, QStringLiteral("Échanger")));

    QVERIFY(captureKey(window, avancerButton, Qt::Key_Space));
    QCOMPARE(swapButton(window)->toolTip(),
             QStringLiteral("Sauter prend « W » ; Avancer garde « Espace »"));
    QTest::mouseClick(swapButton(window), Qt::LeftButton);
    QCOMPARE(shownCodes(window), withCode(withCode(defaultKeys(), avancer, 32), sauter, 87));
    undo(window);
    undo(window);
    QCOMPARE(shownCodes(window), withCode(defaultKeys(), avancer, 87));
}

// A quick second click where "Échanger" stood lands on the empty room
// beside the saving buttons: it swaps nothing more and starts no capture.
void tst_KeySwap::repeatedClicks()
{
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("avancer")));
    QPushButton *button = swapButton(window);
    const QPoint at = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(window.childAt(at), window.findChild<QWidget *>(QStringLiteral("noticeRoom")));
    QVERIFY(!window.isCapturing());
    const QList<int> swapped = withCode(withCode(defaultKeys(), avancer, 32), sauter, 90);
    QCOMPARE(shownCodes(window), swapped);
    undo(window);
    QCOMPARE(shownCodes(window), withCode(defaultKeys(), avancer, 32));
}

void tst_KeySwap::screenshots_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");

    QTest::newRow("one holder") << defaultKeys() << false << "touches-echanger.png";
    QTest::newRow("one holder, dark palette")
        << defaultKeys() << true << "touches-echanger-sombre.png";
    // "Avancer" and "Sauter" on Espace already, from the file.
    QTest::newRow("two holders") << withCode(defaultKeys(), avancer, 32) << false
                                 << "touches-echanger-deux.png";
}

// The "touches" page at the window's first size, right after "Courir" took
// Espace, written into the build tree to be looked at.
void tst_KeySwap::screenshots()
{
    QFETCH(QList<int>, codes);
    QFETCH(bool, dark);
    QFETCH(QString, file);

    const RowPalette palette(dark);
    QVERIFY(writeFile(QLatin1String(Config::FileName), settingsWithKeys(codes)));
    ConfigWindow window;
    QVERIFY(captureSpace(window, QStringLiteral("courir")));
    QVERIFY(saveScreenshot(&window, file));
}

QTEST_MAIN(tst_KeySwap)
#include "tst_keyswap.moc"
