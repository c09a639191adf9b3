// The window on the screen it is shown on, large or small, scaled or not:
// it fits the screen's free area, its pages scroll where they have to, and
// the bottom row's buttons stay on the screen and answer clicks through the
// X server. A screenshot of each screen goes into the build tree.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include "screenname.h"
#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/windowtest.h"
#include "xdotool.h"

using namespace ConfigFixtures;

namespace {

const QString gameRan = QStringLiteral("game-ran");

// Puts in front the tab whose page is the tallest.
void showTallestPage(ConfigWindow &window)
{
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    int tallest = 0;
    for (int i = 1; i < tabs->count(); ++i) {
        const auto height = [tabs](int tab) {
            return qobject_cast<QScrollArea *>(tabs->widget(tab))->widget()->sizeHint().height();
        };
        if (height(i) > height(tallest))
            tallest = i;
    }
    tabs->setCurrentIndex(tallest);
    // The page takes its place and its bars once the layouts have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Whether the whole widget shows, neither scrolled away nor cut off.
bool wholeInView(QWidget *widget)
{
    return widget->isVisible() && widget->visibleRegion() == QRegion(widget->rect());
}

} // namespace

class tst_X11Screens : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Screens()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void init();
    void windowFitsTheScreen();
    void bottomRow_data();
    void bottomRow();
    void lastKeysScrollIntoView();
    void narrowedByHand_data();
    void narrowedByHand();
};

void tst_X11Screens::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"), "touch " + gameRan.toLatin1() + "\n"));
}

void tst_X11Screens::init()
{
    QFile::remove(QLatin1String(Config::FileName));
    QFile::remove(gameRan);
}

void tst_X11Screens::windowFitsTheScreen()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScreen *screen = window.screen();
    const QRect available = screen->availableGeometry();
    // A window manager frames the window a moment after it appears.
    QTRY_VERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(available.width())
                                .arg(available.height())));

    // Each page scrolls on its own: the tallest asks the most.
    showTallestPage(window);
    QScrollArea *pages = pageArea(window);
    QVERIFY(pages);
    const QSize natural = window.sizeHint();
    const int frameHeight = window.frameGeometry().height() - window.height();
    if (natural.height() + frameHeight <= available.height()) {
        // Where there is room the window is as it always was.
        QCOMPARE(window.size(), natural);
        QVERIFY(!pages->verticalScrollBar()->isVisible());
    } else {
        // As tall as the screen lets it be; the pages scroll up and down
        // and keep their whole width.
        QCOMPARE(window.frameGeometry().height(), available.height());
        QTRY_VERIFY(pages->verticalScrollBar()->isVisible());
        QVERIFY(pages->verticalScrollBar()->maximum() > 0);
    }
    // The scroll area settles its bars once the window has its last size.
    QTRY_VERIFY(!pages->horizontalScrollBar()->isVisible());

    // The first page, as the player first sees it.
    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(0);
    const QString name = QStringLiteral("ecran") + screenSuffix(&window);
    const QDir screenshots(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(screenshots.mkpath(QStringLiteral(".")));
    const QString file = screenshots.filePath(name + QStringLiteral(".png"));
    window.repaint();
    QVERIFY(screen->grabWindow(window.winId()).save(file));
    qInfo("%s", qPrintable(file));
}

void tst_X11Screens::bottomRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("plays");

    QTest::newRow("Enregistrer et jouer") << "saveAndPlayButton" << true << true << true;
    QTest::newRow("Enregistrer") << "saveAndQuitButton" << true << true << false;
    QTest::newRow("Appliquer") << "applyButton" << true << false << false;
    QTest::newRow("Annuler") << "cancelButton" << false << true << false;
}

// The buttons lie on the screen, whole, and a click through the server does
// what each one is for.
void tst_X11Screens::bottomRow()
{
    QFETCH(QString, button);
    QFETCH(bool, saves);
    QFETCH(bool, closes);
    QFETCH(bool, plays);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pushButton = window.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    const QRect onScreen(pushButton->mapToGlobal(QPoint(0, 0)), pushButton->size());
    QVERIFY2(window.screen()->availableGeometry().contains(onScreen), qPrintable(button));
    QVERIFY(wholeInView(pushButton));

    CloseProbe probe(&window, gameRan);
    QVERIFY(XDoTool::run(XDoTool::click(pushButton)));
    if (closes)
        QTRY_VERIFY_WITH_TIMEOUT(probe.closed, 15000);
    else
        QTRY_VERIFY(QFile::exists(QLatin1String(Config::FileName)));
    QCOMPARE(QFile::exists(QLatin1String(Config::FileName)), saves);
    QCOMPARE(probe.markerWhenClosed, plays);
    QCOMPARE(window.isVisible(), !closes);
}

// The key buttons at the bottom of the "touches" page come into view with
// the mouse wheel where the screen is too small for the page.
void tst_X11Screens::lastKeysScrollIntoView()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(clickTab(window.findChild<QTabWidget *>(QStringLiteral("tabs")), 1));

    auto *last = window.findChild<QWidget *>(QStringLiteral("explosif"));
    QVERIFY(last);
    QScrollArea *pages = pageArea(window);
    if (!wholeInView(last)) {
        // Wheel turns over the page, away from any widget that takes them.
        auto *group = last->parentWidget();
        const QRect labels(QPoint(0, 0), QSize(last->x(), group->height()));
        QVERIFY(XDoTool::run(XDoTool::pointAt(group, labels)
                             << QStringLiteral("click") << QStringLiteral("--repeat")
                             << QStringLiteral("20") << QStringLiteral("5")));
        QTRY_COMPARE(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->maximum());
    }
    QVERIFY(wholeInView(last));
    const QPoint centre = last->mapToGlobal(last->rect().center());
    QCOMPARE(QApplication::widgetAt(centre), last);
}

void tst_X11Screens::narrowedByHand_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("divers") << 0;
    QTest::newRow("touches") << 1;
    QTest::newRow("armes") << 2;
}

// The player drags the window's edge to make it narrow and low: the window
// manager keeps it as wide as the page with its vertical bar, which scrolls
// it up and down, and no sideways bar comes.
void tst_X11Screens::narrowedByHand()
{
    QFETCH(int, tab);
    if (!qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("only a window manager holds a window to its smallest size");

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
    const int low = 300;
    QVERIFY(XDoTool::run({ QStringLiteral("windowsize"), QString::number(window.winId()),
                           QStringLiteral("200"), QString::number(low) }));
    QTRY_VERIFY(window.height() <= low);
    QCOMPARE(window.width(), window.minimumWidth());
    QScrollArea *pages = pageArea(window);
    QTRY_VERIFY(pages->verticalScrollBar()->isVisible());
    QTRY_VERIFY(!pages->horizontalScrollBar()->isVisible());
    QVERIFY(pages->widget()->width() <= pages->viewport()->width());
}

QTEST_MAIN(tst_X11Screens)
#include "tst_x11screens.moc"
