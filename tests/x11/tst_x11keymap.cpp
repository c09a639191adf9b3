// The keyboard map on the screen it is shown on, large or small, scaled or
// not: opened by a click through the X server, it fits the screen with its
// text at least at its minimum size, and a click on a key leads to the key
// button of its action, whose capture Space then starts. A screenshot of the
// map on each screen goes into the build tree.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "screenname.h"
#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/keymaptest.h"
#include "xdotool.h"

using namespace ConfigFixtures;

class tst_X11KeyMap : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11KeyMap()
        : GameFolderTest(Scope::WholeProgram, settingsWithKeys(demoMapKeys()))
    {
    }

private slots:
    void initTestCase();
    void opensOnTheScreen();
    void clickLeadsToTheKeyButton();

private:
    KeyMapWindow *openThroughTheServer();

    std::unique_ptr<ConfigWindow> window;
};

void tst_X11KeyMap::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Clicks "Plan du clavier" through the server; the map once it is shown, or
// nullptr.
KeyMapWindow *tst_X11KeyMap::openThroughTheServer()
{
    if (!clickTab(tabs(*window), 1))
        return nullptr;
    auto *button = window->findChild<QPushButton *>(QStringLiteral("keyMapButton"));
    auto *pages = window->findChild<QScrollArea *>(QStringLiteral("pagesArea"));
    if (!button || !pages)
        return nullptr;
    // On a small screen the player scrolls the page down to it.
    pages->ensureWidgetVisible(button);
    if (!XDoTool::run(XDoTool::click(button)))
        return nullptr;
    KeyMapWindow *map = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        map = window->findChild<KeyMapWindow *>();
        return map && map->isVisible();
    });
    return shown && QTest::qWaitForWindowExposed(map) ? map : nullptr;
}

void tst_X11KeyMap::opensOnTheScreen()
{
    KeyMapWindow *map = openThroughTheServer();
    QVERIFY(map);
    QVERIFY(verifyMapFitsItsScreen(map));
    QScreen *screen = map->screen();
    KeyMapView *view = map->view();

    // Named after the screen, beside the tabs'.
    const qreal ratio = map->windowHandle()->devicePixelRatio();
    const QString name = QStringLiteral("4-clavier") + screenSuffix(map, QSize(1280, 1024));
    const QDir screenshots(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(screenshots.mkpath(QStringLiteral(".")));
    const QString file = screenshots.filePath(name + QStringLiteral(".png"));
    map->repaint();
    const QPixmap shot = screen->grabWindow(map->winId());
    QCOMPARE(shot.size(), map->size() * ratio);
    QVERIFY(shot.save(file));
    qInfo("%s at a key of %g pixels", qPrintable(file), view->unit());
}

// Z, on the map, leads to "Avancer" on the "touches" page; Space then
// captures B for it, which the map shows at once.
void tst_X11KeyMap::clickLeadsToTheKeyButton()
{
    // Which window a click on another brings forward is the window
    // manager's choice: Openbox at times keeps the focus on the map.
    if (qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("the editor's activation is up to the window manager");
    KeyMapWindow *map = openThroughTheServer();
    QVERIFY(map);
    // The map may cover the tabs: the editor's page is changed behind it.
    tabs(*window)->setCurrentIndex(2);
    map->raise();
    QVERIFY(XDoTool::run(XDoTool::click(map->view()->capsOf(90).first())));
    QKeyButton *avancer = keyButton(*window, QStringLiteral("avancer"));
    QTRY_COMPARE(QApplication::focusWidget(), avancer);
    QCOMPARE(tabs(*window)->currentIndex(), 1);

    QProcess keys;
    XDoTool::start(keys,
                   { QStringLiteral("key"), QStringLiteral("space"), QStringLiteral("sleep"),
                     QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("b") });
    QTRY_COMPARE_WITH_TIMEOUT(avancer->text(), QStringLiteral("B"), 10000);
    QVERIFY(XDoTool::finish(keys));
    QCOMPARE(map->view()->capsOf(66).first()->actions(), QStringList { QStringLiteral("Avancer") });
    QVERIFY(map->view()->capsOf(90).first()->actions().isEmpty());
}

QTEST_MAIN(tst_X11KeyMap)
#include "tst_x11keymap.moc"
