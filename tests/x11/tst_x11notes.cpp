// The lines above the pages and the pages' scrolling, on the X server with a
// window manager: a save that took six settings from another program makes
// the window grow, so that the crosshair's box stays whole and no page
// scrolls sideways; where the screen is too low for the pages, the tab bar
// and the saving buttons stay in place while a page scrolls, and "Plan du
// clavier" shows without scrolling. A screenshot of each goes into the
// build tree.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "keymap/keymapwindow.h"
#include "screenname.h"
#include "servergamefolder.h"
#include "tabclick.h"
#include "xdotool.h"

using namespace ConfigFixtures;

namespace {

// Whether the whole widget shows, neither scrolled away nor cut off.
bool wholeInView(QWidget *widget)
{
    return widget->isVisible() && widget->visibleRegion() == QRegion(widget->rect());
}

// Whether the page's area shows the whole widget, children and all.
bool wholeOnThePage(const QScrollArea *page, const QWidget *widget)
{
    const QWidget *viewport = page->viewport();
    return widget->isVisible()
        && viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
}

QRect onScreen(const QWidget *widget)
{
    return { widget->mapToGlobal(QPoint(0, 0)), widget->size() };
}

bool saveScreenshot(QWidget *window, const QString &name)
{
    const QDir screenshots(QStringLiteral(SCREENSHOT_DIR));
    HELPER_VERIFY(screenshots.mkpath(QStringLiteral(".")));
    const QString file = screenshots.filePath(name + screenSuffix(window) + QStringLiteral(".png"));
    window->repaint();
    HELPER_VERIFY(window->screen()->grabWindow(window->winId()).save(file));
    qInfo("%s", qPrintable(file));
    return true;
}

// The window shown and framed by the window manager, on its screen's area.
bool showFramed(ConfigWindow &window)
{
    window.show();
    HELPER_VERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    HELPER_VERIFY(QTest::qWaitFor([&] { return available.contains(window.frameGeometry()); }));
    return true;
}

} // namespace

class tst_X11Notes : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Notes()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void init();
    void mergeNoteLeavesThePagesWhole();
    void tabBarAndButtonsStayWhileAPageScrolls();
};

void tst_X11Notes::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
}

void tst_X11Notes::init()
{
    QFile::remove(QLatin1String(Config::FileName));
}

void tst_X11Notes::mergeNoteLeavesThePagesWhole()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), defaultFile()));
    ConfigWindow window;
    QVERIFY(showFramed(window));
    QGroupBox *viseur = nullptr;
    for (QGroupBox *group : window.findChildren<QGroupBox *>()) {
        if (group->title() == QLatin1String("configuration du viseur"))
            viseur = group;
    }
    QVERIFY(viseur);
    if (!QTest::qWaitFor([&] { return wholeOnThePage(pageArea(window), viseur); }, 2000))
        QSKIP("the screen is too low for the pages, whatever the lines above them");
    const int startHeight = window.height();

    window.findChild<QSlider *>(QStringLiteral("gammaSlider"))->setValue(2);
    QList<int> keys = defaultKeys();
    keys[4] = 67;
    keys[6] = 2;
    QVERIFY(writeFile(QLatin1String(Config::FileName),
                      withValues(defaultFile(),
                                 { { "[mouse]", "90" },
                                   { "[viseur]", "4,1,false,true" },
                                   { "[music_on]", "false" },
                                   { "[keys]", keysLine(keys) } })));
    QVERIFY(XDoTool::run(
        XDoTool::click(window.findChild<QPushButton *>(QStringLiteral("applyButton")))));
    auto *note = window.findChild<QLabel *>(QStringLiteral("saveNote"));
    QTRY_VERIFY(note->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("la sensibilité de la souris, la musique, le "
                                                  "viseur, la taille du viseur et 2 touches : "
                                                  "Sauter, Tirer")),
             qPrintable(note->text()));

    // The window grew by the line, its frame still on the screen's area.
    QTRY_VERIFY2(window.height() > startHeight, qPrintable(QString::number(window.height())));
    const QRect available = window.screen()->availableGeometry();
    QTRY_VERIFY(available.contains(window.frameGeometry()));
    QTRY_VERIFY(wholeOnThePage(pageArea(window), viseur));
    QScrollArea *page = pageArea(window);
    QTRY_VERIFY(!page->horizontalScrollBar()->isVisible());
    QVERIFY(!page->verticalScrollBar()->isVisible());
    QVERIFY(wholeInView(window.findChild<QPushButton *>(QStringLiteral("applyButton"))));
    QVERIFY(saveScreenshot(&window, QStringLiteral("lignes")));
}

void tst_X11Notes::tabBarAndButtonsStayWhileAPageScrolls()
{
    ConfigWindow window;
    QVERIFY(showFramed(window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    auto *apply = window.findChild<QPushButton *>(QStringLiteral("applyButton"));
    QScrollBar *bar = pageArea(window)->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible() || window.height() >= window.sizeHint().height());
    if (bar->maximum() <= 0)
        QSKIP("the pages are whole on this screen");

    const QRect tabBar = onScreen(tabs->tabBar());
    const QRect button = onScreen(apply);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(pageArea(window)->widget()->y(), -bar->maximum());
    QCOMPARE(onScreen(tabs->tabBar()), tabBar);
    QCOMPARE(onScreen(apply), button);
    QVERIFY(wholeInView(tabs->tabBar()));
    QVERIFY(wholeInView(apply));
    QVERIFY(window.screen()->availableGeometry().contains(button));
    QVERIFY(saveScreenshot(&window, QStringLiteral("page-defilee")));

    // "Plan du clavier" stands on the keys' page as it comes to the front,
    // and opens the map.
    QVERIFY(clickTab(tabs, 1));
    auto *mapButton = window.findChild<QPushButton *>(QStringLiteral("keyMapButton"));
    QTRY_VERIFY(wholeInView(mapButton));
    QCOMPARE(pageArea(window)->verticalScrollBar()->value(), 0);
    QVERIFY(window.screen()->availableGeometry().contains(onScreen(mapButton)));
    QVERIFY(saveScreenshot(&window, QStringLiteral("touches")));
    QVERIFY(XDoTool::run(XDoTool::click(mapButton)));
    QTRY_VERIFY(window.findChild<KeyMapWindow *>()
                && window.findChild<KeyMapWindow *>()->isVisible());
}

QTEST_MAIN(tst_X11Notes)
#include "tst_x11notes.moc"
