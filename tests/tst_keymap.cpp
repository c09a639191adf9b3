#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include "capturetest.h"
#include "contrast.h"
#include "keymap/keymapmodel.h"
#include "keymaptest.h"
#include "screenshottest.h"
#include "windowtest.h"

using namespace ConfigFixtures;

namespace {

// What the caps of the code show: one line per cap, its actions joined.
QStringList shownOn(KeyMapWindow *map, int code)
{
    QStringList shown;
    for (const KeyCap *cap : map->view()->capsOf(code))
        shown << cap->actions().join(QStringLiteral(", "));
    return shown;
}

QString undrawnText(KeyMapWindow *map)
{
    auto *label = map->findChild<QLabel *>(QStringLiteral("undrawnCodes"));
    return label && label->isVisible() ? label->text() : QString();
}

} // namespace

// The keyboard map: a window opened from the "touches" page that draws the
// French keyboard and the mouse with the actions on their keys, follows the
// key buttons, and leads from a key to its action's button.
class tst_KeyMap : public QObject
{
    Q_OBJECT

private slots:
    void opensOnceAndClosesWithTheEditor();
    void defaultBindingsOnTheirCaps_data();
    void defaultBindingsOnTheirCaps();
    void sharedKeyShowsItsCount();
    void namesOnTheCaps_data();
    void namesOnTheCaps();
    void sharedKeyKeepsItsLegendWhole();
    void followsTheKeyButtons();
    void undoInTheMap();
    void followsASaveThatTookAnotherProgramsKeys();
    void undrawnCodesAreListed();
    void clickGivesTheFocusToTheKeyButton_data();
    void clickGivesTheFocusToTheKeyButton();
    void clickShowsTheFocusFrame_data();
    void clickShowsTheFocusFrame();
    void freeCapDoesNothing();
    void captureIgnoresTheMap();
    void fitsTheScreen();
    void capTextsAtEverySize_data();
    void capTextsAtEverySize();
    void screenshots_data();
    void screenshots();
    void screenshotAsItOpens();
};

void tst_KeyMap::opensOnceAndClosesWithTheEditor()
{
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QCOMPARE(map->windowTitle(), QStringLiteral("Plan du clavier"));
    // The editor's icon in its title bar and task bar button.
    QVERIFY(!map->windowIcon().isNull());
    QCOMPARE(map->windowIcon().cacheKey(), window.windowIcon().cacheKey());
    QVERIFY(map->isWindow());
    QCOMPARE(map->windowModality(), Qt::NonModal);

    map->close();
    QVERIFY(!map->isVisible());
    QCOMPARE(openKeyMap(window), map);
    QCOMPARE(openKeyMap(window), map);
    QCOMPARE(window.findChildren<KeyMapWindow *>().size(), 1);

    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY2(!map->isVisible(), "Escape did not close the map");
    QCOMPARE(openKeyMap(window), map);

    window.close();
    QVERIFY(!map->isVisible());
}

void tst_KeyMap::defaultBindingsOnTheirCaps_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("caps");

    auto one = [](const char *action) { return QStringList { QString::fromUtf8(action) }; };
    QTest::newRow("Z") << 90 << one("Avancer");
    QTest::newRow("Q") << 81 << one("Gauche");
    QTest::newRow("S") << 83 << one("Reculer");
    QTest::newRow("D") << 68 << one("Droite");
    QTest::newRow("Espace") << 32 << one("Sauter");
    QTest::newRow("both Ctrl") << 17 << (one("Accroupir") << QStringLiteral("Accroupir"));
    QTest::newRow("both Maj") << 16 << (one("Courir") << QStringLiteral("Courir"));
    QTest::newRow("both Entrée") << 13 << (one("Tchat local") << QStringLiteral("Tchat local"));
    QTest::newRow("mouse left") << 1 << one("Tirer");
    QTest::newRow("mouse right") << 2 << one("Lunette");
    QTest::newRow("mouse middle, free") << 4 << QStringList { QString() };
    QTest::newRow("&/1") << 49 << one("Pistolet");
    QTest::newRow("é/2") << 50 << one("Pompe");
    QTest::newRow("\"/3") << 51 << one("M. Legere");
    QTest::newRow("'/4") << 52 << one("M. Lourde");
    QTest::newRow("(/5") << 53 << one("M. Lunette");
    QTest::newRow("-/6") << 54 << one("Sniper");
    QTest::newRow("è/7") << 55 << one("Explosif");
    QTest::newRow("_/8, free") << 56 << QStringList { QString() };
    QTest::newRow("F11") << 122 << one("Musique suiv");
    QTest::newRow("Origine") << 36 << one("Viseur suiv");
}

void tst_KeyMap::defaultBindingsOnTheirCaps()
{
    QFETCH(int, code);
    QFETCH(QStringList, caps);

    OpenMap fixture;
    QVERIFY(fixture.open());
    KeyMapWindow *map = fixture.map;
    QCOMPARE(shownOn(map, code), caps);
    for (const KeyCap *cap : map->view()->capsOf(code)) {
        QVERIFY(cap->isVisible());
        QCOMPARE(cap->toolTip(), caps.first());
        QVERIFY2(!cap->accessibleName().contains(QStringLiteral("partagée")),
                 qPrintable(cap->accessibleName()));
    }
}

void tst_KeyMap::sharedKeyShowsItsCount()
{
    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    KeyMapWindow *map = fixture.map;

    QCOMPARE(shownOn(map, 82), QStringList { QStringLiteral("Recharger, Tchat équipe") });
    const KeyCap *r = map->view()->capsOf(82).first();
    QCOMPARE(r->toolTip(), QStringLiteral("2 actions sur cette touche :\nRecharger\nTchat équipe"));
    QCOMPARE(r->accessibleName(),
             QStringLiteral("R : partagée par 2 actions : Recharger, Tchat équipe"));
    QCOMPARE(shownOn(map, 32), QStringList { QStringLiteral("Sauter, Inv. souris") });
    QCOMPARE(map->view()->capsOf(90).first()->accessibleName(), QStringLiteral("Z : Avancer"));
    QCOMPARE(map->view()->capsOf(65).first()->accessibleName(), QStringLiteral("A : libre"));
    QCOMPARE(map->view()->capsOf(49).first()->accessibleName(), QStringLiteral("& 1 : Pistolet"));
}

void tst_KeyMap::namesOnTheCaps_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a name on one line, Tab") << 9 << QStringList { QStringLiteral("Tchat global") };
    QTest::newRow("a name on two lines, F1")
        << 112 << QStringList { QStringLiteral("Musique"), QStringLiteral("ON/OFF") };
    QTest::newRow("a shared key's actions, all on Espace")
        << 32 << QStringList { QStringLiteral("Sauter, Inv. souris") };
    QTest::newRow("a shared key's first action and the number of the others, R")
        << 82 << QStringList { QStringLiteral("Accroupir"), QStringLiteral("+\u00a05") };
    QTest::newRow("a free key, A") << 65 << QStringList {};
}

// What the names' lines of the key's first cap say, at the size the map
// opens, with four more actions on R, whose names no key one unit wide
// lists, in any font.
void tst_KeyMap::namesOnTheCaps()
{
    QFETCH(int, code);
    QFETCH(QStringList, lines);

    QList<int> codes = demoMapKeys();
    for (int action : { 5, 11, 13, 19 }) // Accroupir, Vue exterieure, Se suicider, Joueurs & ping
        codes[action] = 82;
    OpenMap fixture(settingsWithKeys(codes));
    QVERIFY(fixture.open());
    QStringList shown;
    for (const KeyCap::Text &text : fixture.map->view()->capsOf(code).first()->texts()) {
        if (text.role == KeyCap::Role::Name)
            shown << text.text;
    }
    QCOMPARE(shown, lines);
}

// "Origine", shared, is whole on its line, the count of its actions on the
// next.
void tst_KeyMap::sharedKeyKeepsItsLegendWhole()
{
    QList<int> codes = defaultKeys();
    codes[13] = 36; // "Se suicider" with "Viseur suiv"
    OpenMap fixture(settingsWithKeys(codes));
    QVERIFY(fixture.open());
    QVERIFY(verifyCapTexts(fixture.map->view()));
    QRectF legend;
    QRectF count;
    for (const KeyCap::Text &text : fixture.map->view()->capsOf(36).first()->texts()) {
        if (text.role == KeyCap::Role::Legend) {
            QCOMPARE(text.text, QStringLiteral("Origine"));
            legend = text.place;
        } else if (text.role == KeyCap::Role::Count) {
            count = text.place;
        }
    }
    QVERIFY(!count.isNull());
    QVERIFY2(count.top() >= legend.bottom() || count.left() >= legend.right(),
             "the count covers the legend");
}

// A capture, its undoing, "Touche par défaut" and "Toutes les touches par
// défaut" show on the open map at once.
void tst_KeyMap::followsTheKeyButtons()
{
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));

    QVERIFY(captureKey(window, avancer, Qt::Key_A));
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer") });
    QCOMPARE(shownOn(map, 90), QStringList { QString() });

    // Taken back and made again with the editor's shortcuts.
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownOn(map, 90), QStringList { QStringLiteral("Avancer") });
    QCOMPARE(shownOn(map, 65), QStringList { QString() });
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer") });

    QVERIFY(captureKey(window, sauter, Qt::Key_A));
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer, Sauter") });
    QCOMPARE(shownOn(map, 32), QStringList { QString() });

    QVERIFY(triggerMenuEntry(avancer, QStringLiteral("Touche par défaut")));
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Sauter") });
    QCOMPARE(shownOn(map, 90), QStringList { QStringLiteral("Avancer") });

    // F13, which the map does not draw.
    QKeyButton *messages = keyButton(window, QStringLiteral("message_spec"));
    QVERIFY(captureKey(window, messages, Qt::Key_F13));
    QVERIFY(!KeyMapModel::isDrawn(int(messages->key())));
    QVERIFY2(
        undrawnText(map).contains(QStringLiteral("(code %1) : Msg Speciaux").arg(messages->key())),
        qPrintable(undrawnText(map)));

    QVERIFY(triggerMenuEntry(avancer, QStringLiteral("Toutes les touches par défaut")));
    QCOMPARE(shownOn(map, 65), QStringList { QString() });
    QCOMPARE(shownOn(map, 32), QStringList { QStringLiteral("Sauter") });
    QCOMPARE(undrawnText(map),
             QStringLiteral("Touches hors du plan :\n« ; » (code 59) : Msg Speciaux"));
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take back and make again one change each
// with the map in front, as in the editor.
void tst_KeyMap::undoInTheMap()
{
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    QKeyButton *sauter = keyButton(window, QStringLiteral("sauter"));
    for (QKeyButton *button : { avancer, sauter })
        QVERIFY(captureKey(window, button, Qt::Key_A));
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer, Sauter") });

    map->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(map));
    QTest::keyClick(map->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer") });
    QCOMPARE(sauter->text(), QStringLiteral("Espace"));
    QTest::keyClick(map->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(avancer->text(), QStringLiteral("Z"));
    QCOMPARE(shownOn(map, 90), QStringList { QStringLiteral("Avancer") });
    QTest::keyClick(map->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer") });
    QTest::keyClick(map->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer, Sauter") });
    QCOMPARE(QApplication::activeWindow(), map);
}

// A save that takes the keys another program put in the file shows them on
// the open map, and a click on such a key leads to its action's button.
void tst_KeyMap::followsASaveThatTookAnotherProgramsKeys()
{
    OpenMap fixture(settingsWithKeys(defaultKeys()));
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QVERIFY(captureKey(window, keyButton(window, QStringLiteral("avancer")), Qt::Key_A));

    // The game puts "sauter" on E meanwhile.
    QVERIFY(writeFile(QStringLiteral("data/config.ini"),
                      settingsWithKeys(withCode(defaultKeys(), 4, 69))));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(withCode(defaultKeys(), 4, 69), 0, 65)));
    QCOMPARE(shownOn(map, 69), QStringList { QStringLiteral("Sauter") });
    QCOMPARE(shownOn(map, 32), QStringList { QString() });
    QCOMPARE(shownOn(map, 65), QStringList { QStringLiteral("Avancer") });

    map->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), map);
    QTest::mouseClick(map->view()->capsOf(69).first(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), keyButton(window, QStringLiteral("sauter")));
}

void tst_KeyMap::undrawnCodesAreListed()
{
    QList<int> codes = defaultKeys();
    codes[0] = 3; // Cancel
    codes[1] = 3;
    codes[33] = 90;
    OpenMap fixture(settingsWithKeys(codes));
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QCOMPARE(undrawnText(map),
             QStringLiteral("Touches hors du plan :\n« Cancel » (code 3) : Avancer, Reculer"));
    QCOMPARE(shownOn(map, 90), QStringList { QStringLiteral("Msg Speciaux") });

    // Once every binding is on a key, the list goes.
    QVERIFY(triggerMenuEntry(keyButton(window, QStringLiteral("avancer")),
                             QStringLiteral("Touche par défaut")));
    QVERIFY(triggerMenuEntry(keyButton(window, QStringLiteral("reculer")),
                             QStringLiteral("Touche par défaut")));
    QCOMPARE(undrawnText(map), QString());
}

void tst_KeyMap::clickGivesTheFocusToTheKeyButton_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("action");

    QTest::newRow("Z") << 90 << "avancer";
    QTest::newRow("mouse right") << 2 << "viser";
    QTest::newRow("right Ctrl") << 17 << "accroupir";
    // The first of the page: "Recharger" in "Armes" before "Tchat équipe".
    QTest::newRow("R, shared") << 82 << "recharger";
    QTest::newRow("Espace, shared") << 32 << "sauter";
}

// The editor comes forward on the "touches" page with the focus on the key
// button, and Space then captures a key for it.
void tst_KeyMap::clickGivesTheFocusToTheKeyButton()
{
    QFETCH(int, code);
    QFETCH(QString, action);

    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    tabs(window)->setCurrentIndex(2);
    map->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), map);

    QTest::mouseClick(map->view()->capsOf(code).last(), Qt::LeftButton);
    // The editor shares its activation with the map, as its child window.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(tabs(window)->currentIndex(), 1);
    QKeyButton *button = keyButton(window, action);
    QCOMPARE(QApplication::focusWidget(), button);

    const Observation seen = runCapture(
        window, button, [&] { QTest::keyRelease(window.windowHandle(), Qt::Key_B); },
        [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Space); });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(button->text(), QStringLiteral("B"));
    QCOMPARE(map->view()->capsOf(66).first()->actions().size(), 1);
}

void tst_KeyMap::clickShowsTheFocusFrame_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    for (const char *style : { "fusion", "windows" }) {
        for (const bool dark : { false, true }) {
            QTest::addRow("%s, %s palette", style, dark ? "dark" : "light")
                << QString::fromLatin1(style) << dark;
        }
    }
}

// The key button a click on the map leads to shows its focus frame, in the
// styles too that frame the focus only after the keyboard moved it; and the
// map stays above the editor, as its transient window.
void tst_KeyMap::clickShowsTheFocusFrame()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);

    const RowStyle look(style, dark);
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QCOMPARE(map->windowHandle()->transientParent(), window.windowHandle());
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    QVERIFY(!avancer->hasFocus());
    const QImage unfocused = avancer->grab().toImage();

    map->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), map);
    QTest::mouseClick(map->view()->capsOf(90).first(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), avancer);
    const QImage focused = avancer->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    double strongest = 1;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x)
            strongest
                = qMax(strongest, contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
    }
    QVERIFY2(strongest >= 1.5,
             qPrintable(QStringLiteral("a focus frame of contrast %1").arg(strongest)));
}

void tst_KeyMap::freeCapDoesNothing()
{
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    tabs(window)->setCurrentIndex(2);
    QWidget *focused = window.focusWidget();

    for (int code : { 65, 4, 19 })
        QTest::mouseClick(map->view()->capsOf(code).first(), Qt::LeftButton);
    QCOMPARE(tabs(window)->currentIndex(), 2);
    QCOMPARE(window.focusWidget(), focused);
}

// While a key button captures, a cap that is activated all the same (the
// grab takes the clicks) moves nothing.
void tst_KeyMap::captureIgnoresTheMap()
{
    OpenMap fixture;
    QVERIFY(fixture.open());
    ConfigWindow &window = fixture.window;
    KeyMapWindow *map = fixture.map;
    QKeyButton *reculer = keyButton(window, QStringLiteral("reculer"));
    QWidget *focusDuring = nullptr;
    bool capturingAfter = false;
    const Observation seen = runCapture(window, reculer, [&] {
        map->view()->capsOf(90).first()->click();
        focusDuring = window.focusWidget();
        capturingAfter = window.isCapturing();
        QTest::keyRelease(window.windowHandle(), Qt::Key_X);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(focusDuring, reculer);
    QVERIFY(capturingAfter);
    QCOMPARE(shownOn(map, 88), QStringList { QStringLiteral("Reculer") });
}

// On the test platform's screen of 800 x 600, the map fits, with its keys
// no smaller than the size where their text keeps its minimum size and the
// mouse below the keyboard, and scrolls.
void tst_KeyMap::fitsTheScreen()
{
    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    KeyMapWindow *map = fixture.map;
    QVERIFY(verifyMapFitsItsScreen(map));
    KeyMapView *view = map->view();
    QVERIFY(verifyCapTexts(view));
    const KeyCap *mouseLeft = view->capsOf(1).first();
    QVERIFY2(mouseLeft->y() > view->capsOf(32).first()->geometry().bottom(),
             "the mouse is not below the keyboard");

    // Larger, the drawing grows and keeps its proportions.
    const qreal unit = view->unit();
    map->resize(map->sizeHint() * 1.5);
    QTRY_VERIFY(view->unit() > unit);
    // Each edge is on a whole pixel: a cap may be one pixel larger or
    // smaller each way.
    const KeyCap *space = view->capsOf(32).first();
    QVERIFY2(qAbs(space->width() - 6.25 * space->height()) <= 8,
             qPrintable(QStringLiteral("%1 x %2").arg(space->width()).arg(space->height())));
}

void tst_KeyMap::capTextsAtEverySize_data()
{
    QTest::addColumn<qreal>("scale"); // of the map's size at its smallest unit

    for (qreal scale : { 1.0, 1.04, 1.13, 1.29, 1.5, 1.77, 2.2 })
        QTest::addRow("%g times", scale) << scale;
}

// Grown to any size, the caps' texts grow without shortening a word.
void tst_KeyMap::capTextsAtEverySize()
{
    QFETCH(qreal, scale);

    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    const QSize size = fixture.map->sizeHint() * scale;
    fixture.map->resize(size);
    QTRY_COMPARE(fixture.map->size(), size);
    QVERIFY(verifyCapTexts(fixture.map->view()));
}

void tst_KeyMap::screenshots_data()
{
    paletteRows("clavier.png", "clavier-sombre.png");
}

void tst_KeyMap::screenshots()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);

    const RowPalette palette(dark);
    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    fixture.map->resize(fixture.map->sizeHint());
    QVERIFY(saveScreenshot(fixture.map, file));
}

void tst_KeyMap::screenshotAsItOpens()
{
    OpenMap fixture(settingsWithKeys(demoMapKeys()));
    QVERIFY(fixture.open());
    QVERIFY(saveScreenshot(fixture.map, QStringLiteral("clavier-800x600.png")));
}

QTEST_MAIN(tst_KeyMap)
#include "tst_keymap.moc"
