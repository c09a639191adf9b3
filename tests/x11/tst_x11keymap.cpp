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
    void clickKeepsTheMapAboveTheEditor();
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

// Closes the map if it is open and clicks "Plan du clavier" through the
// server; the map once it is shown, or nullptr.
KeyMapWindow *tst_X11KeyMap::openThroughTheServer()
{
    // On a small screen an open map covers the editor, and stays above it.
    if (KeyMapWindow *open = window->findChild<KeyMapWindow *>()) {
        open->close();
        if (!QTest::qWaitFor([open] { return !open->isVisible(); }))
            return nullptr;
    }
    if (!clickTab(tabs(*window), 1))
        return nullptr;
    auto *button = window->findChild<QPushButton *>(QStringLiteral("keyMapButton"));
    if (!button)
        return nullptr;
    if (!XDoTool::run(XDoTool::click(button)))
        return nullptr;
    KeyMapWindow *map = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        map = window->findChild<KeyMapWindow *>();
        return map && map->isVisible();
    });
    if (!shown || !QTest::qWaitForWindowExposed(map))
        return nullptr;
    // The scroll bars come or go a moment after the window's last fit; the
    // test tells where they do not.
    const bool settled = QTest::qWaitFor([map] { return drawingWithinReach(map); });
    Q_UNUSED(settled);
    return map;
}

void tst_X11KeyMap::opensOnTheScreen()
{
    KeyMapWindow *map = openThroughTheServer();
    QVERIFY(map);
    QVERIFY(verifyMapFitsItsScreen(map));
    QVERIFY(verifyCapTexts(map->view()));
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
    // A scale of 1.5 rounds an odd size either way.
    QVERIFY(qAbs(shot.width() - map->width() * ratio) <= 1);
    QVERIFY(qAbs(shot.height() - map->height() * ratio) <= 1);
    QVERIFY(shot.save(file));
    qInfo("%s at a key of %g pixels", qPrintable(file), view->unit());
}

namespace {

// The top-level windows from the lowest to the highest, as the window
// manager stacks them.
QList<WId> stackedWindows()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    if (!xprop.waitForFinished())
        return {};
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> windows;
    for (const QString &word : output.section(u'#', 1).split(u',')) {
        bool ok = false;
        const WId id = word.trimmed().toULongLong(&ok, 16);
        if (ok)
            windows.append(id);
    }
    return windows;
}

} // namespace

// A click on a key brings the editor forward, and the map stays above it.
void tst_X11KeyMap::clickKeepsTheMapAboveTheEditor()
{
    if (!qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("only a window manager stacks the windows");
    KeyMapWindow *map = openThroughTheServer();
    QVERIFY(map);
    tabs(*window)->setCurrentIndex(2);
    QVERIFY(XDoTool::run(XDoTool::click(map->view()->capsOf(90).first())));
    QTRY_COMPARE(tabs(*window)->currentIndex(), 1);
    // The window manager tells nothing back of the editor's raise: it has
    // had a second to make it.
    QTest::qWait(1000);
    const QList<WId> stacked = stackedWindows();
    const qsizetype editorPlace = stacked.indexOf(window->winId());
    QVERIFY2(editorPlace >= 0, "the window manager does not list the editor");
    QVERIFY2(stacked.indexOf(map->winId()) > editorPlace, "the editor covers the map");
    QVERIFY(map->isVisible());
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
