// The swap of a shared key on a real X server with a window manager and the
// French layout: a capture of a key that another action holds, then
// "Échanger" in the notice line or in the key button's menu, each taken back
// by Ctrl+Z, all of it through the server as a player's input.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/capturetest.h"
#include "xdotool.h"

namespace {

constexpr int touchesTab = 1;
const QString countdownPrefix = QStringLiteral("Appuyez...");

QPushButton *swapButton(ConfigWindow &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("swapButton"));
}

} // namespace

class tst_X11Swap : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Swap()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void swapThroughTheNotice_data();
    void swapThroughTheNotice();
    void swapThroughTheMenu();

private:
    bool showWindow();
    bool captureSpaceForAvancer();
    bool pressCtrlZ(unsigned int sauterAfter, unsigned int avancerAfter);

    std::unique_ptr<ConfigWindow> window;
    QKeyButton *avancer = nullptr;
    QKeyButton *sauter = nullptr;
};

void tst_X11Swap::initTestCase()
{
    if (!qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("the window's activation and the menus are a window manager's");
    QVERIFY(startOnTheServer(gameFolder()));
    QVERIFY2(!XDoTool::key(0x24).isEmpty(), "the server's keyboard has no key for $: not French");
}

void tst_X11Swap::init()
{
    QVERIFY(showWindow());
}

void tst_X11Swap::cleanup()
{
    window.reset();
}

bool tst_X11Swap::showWindow()
{
    window = std::make_unique<ConfigWindow>();
    window->show();
    HELPER_VERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The window manager frames the window a moment after it appears, and
    // gives it the keyboard.
    HELPER_VERIFY(
        QTest::qWaitFor([&] { return window->frameGeometry().top() < window->geometry().top(); }));
    HELPER_VERIFY(QTest::qWaitForWindowActive(window.get()));
    HELPER_VERIFY(clickTab(tabs(*window), touchesTab));
    avancer = keyButton(*window, QStringLiteral("avancer"));
    sauter = keyButton(*window, QStringLiteral("sauter"));
    HELPER_VERIFY(avancer && sauter);
    return true;
}

// A click on "Avancer", then Space, which "Sauter" holds: the capture ends
// with both on Espace.
bool tst_X11Swap::captureSpaceForAvancer()
{
    QProcess input;
    XDoTool::start(input,
                   XDoTool::click(avancer)
                       << QStringLiteral("sleep") << QStringLiteral("0.5") << XDoTool::key(0x20));
    // The capture runs inside the event processing of the waits below, so
    // that it starts before the rest of the input comes.
    HELPER_VERIFY(QTest::qWaitFor([&] { return input.state() == QProcess::NotRunning; }, 10000));
    HELPER_VERIFY(XDoTool::finish(input));
    HELPER_VERIFY(
        QTest::qWaitFor([&] { return !avancer->text().startsWith(countdownPrefix); }, 10000));
    HELPER_COMPARE(avancer->text(), QStringLiteral("Espace"));
    HELPER_COMPARE(sauter->key(), 32u);
    HELPER_VERIFY2(QTest::qWaitFor([&] { return swapButton(*window)->isVisible(); }),
                   "no offer to swap");
    return true;
}

// Ctrl+Z, typed on the French keyboard, takes one change back.
bool tst_X11Swap::pressCtrlZ(unsigned int sauterAfter, unsigned int avancerAfter)
{
    HELPER_VERIFY(XDoTool::run({ QStringLiteral("key"), QStringLiteral("ctrl+z") }));
    HELPER_VERIFY(QTest::qWaitFor(
        [&] { return sauter->key() == sauterAfter && avancer->key() == avancerAfter; }));
    return true;
}

void tst_X11Swap::swapThroughTheNotice_data()
{
    QTest::addColumn<bool>("byKeyboard");

    QTest::newRow("a click on Échanger") << false;
    QTest::newRow("Tab, then Space") << true;
}

// "Échanger" gives "Sauter" Z, the former key of "Avancer"; Ctrl+Z takes the
// swap back, and then the capture.
void tst_X11Swap::swapThroughTheNotice()
{
    QFETCH(bool, byKeyboard);

    QVERIFY(captureSpaceForAvancer());
    QPushButton *button = swapButton(*window);
    QCOMPARE(button->text(), QStringLiteral("Échanger"));
    if (!byKeyboard) {
        // The offer as the server shows it, beside the saving buttons.
        const QDir screenshots(QStringLiteral(SCREENSHOT_DIR));
        QVERIFY(screenshots.mkpath(QStringLiteral(".")));
        const QString path = screenshots.filePath(QStringLiteral("touches-echanger-wm.png"));
        // What the window painted reaches the server's picture a moment
        // later.
        QTest::qWait(300);
        QVERIFY(window->screen()->grabWindow(window->winId()).save(path));
        QVERIFY(XDoTool::run(XDoTool::click(button)));
    } else {
        QTRY_COMPARE(QApplication::focusWidget(), avancer);
        QVERIFY(XDoTool::run({ QStringLiteral("key"), QStringLiteral("Tab") }));
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QVERIFY(XDoTool::run({ QStringLiteral("key"), QStringLiteral("space") }));
    }
    QTRY_COMPARE(sauter->key(), 90u);
    QCOMPARE(sauter->text(), QStringLiteral("Z"));
    QCOMPARE(avancer->key(), 32u);
    QTRY_VERIFY(!button->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), avancer);

    QVERIFY(pressCtrlZ(32, 32));
    QCOMPARE(sauter->toolTip(), QStringLiteral("Aussi utilisée par : Avancer"));
    QVERIFY(pressCtrlZ(32, 90));
}

// Left alone, the offer goes and both keep Espace; the menu of "Avancer"
// then offers the swap, and Ctrl+Z takes it back.
void tst_X11Swap::swapThroughTheMenu()
{
    QVERIFY(captureSpaceForAvancer());
    QTRY_VERIFY_WITH_TIMEOUT(!swapButton(*window)->isVisible(), 10000);
    QCOMPARE(sauter->key(), 32u);
    QCOMPARE(avancer->toolTip(), QStringLiteral("Aussi utilisée par : Sauter"));

    // The menu runs its own loop, inside the waits below: its entry is
    // clicked from there, once it shows.
    QProcess rightClick;
    QProcess pick;
    bool picked = false;
    QStringList shown;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (picked || !menu || !menu->isVisible())
            return;
        picked = true;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            shown << action->text();
            if (action->text() == QStringLiteral("Échanger avec Sauter"))
                XDoTool::start(pick, XDoTool::click(menu, 1, menu->actionGeometry(action)));
        }
        if (pick.state() == QProcess::NotRunning)
            menu->close();
    });
    look.start(50);
    XDoTool::start(rightClick, XDoTool::click(avancer, 3));
    QTRY_VERIFY_WITH_TIMEOUT(picked && pick.state() == QProcess::NotRunning, 10000);
    QVERIFY(XDoTool::finish(rightClick));
    QCOMPARE(
        shown,
        QStringList({ QStringLiteral("Revenir à « Z »"), QStringLiteral("Échanger avec Sauter"),
                      QStringLiteral("Touche par défaut : Z"),
                      QStringLiteral("Toutes les touches par défaut") }));
    QVERIFY(XDoTool::finish(pick));
    QTRY_COMPARE(sauter->key(), 90u);
    QCOMPARE(avancer->key(), 32u);
    QVERIFY(avancer->toolTip().isEmpty());
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QVERIFY(pressCtrlZ(32, 32));
    QCOMPARE(savedKeysLine(*window),
             ConfigFixtures::keysLine(withCode(ConfigFixtures::defaultKeys(), 0, 32)));
}

QTEST_MAIN(tst_X11Swap)
#include "tst_x11swap.moc"
