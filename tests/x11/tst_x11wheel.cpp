// The mouse wheel over the pages of a window of 800 x 600 through the X
// server, as a player rolls it: it scrolls the pages past the sliders, combo
// boxes and spin boxes under the pointer without giving them the focus or
// turning them, also the one a tab switch gave the focus to after a capture,
// and turns the one the player has focused.
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/capturetest.h"
#include "xdotool.h"

class tst_X11Wheel : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Wheel()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void wheelScrollsPastValueWidgets_data();
    void wheelScrollsPastValueWidgets();
    void tabSwitchAfterACaptureTurnsNothing_data();
    void tabSwitchAfterACaptureTurnsNothing();
};

void tst_X11Wheel::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
}

void tst_X11Wheel::wheelScrollsPastValueWidgets_data()
{
    wheelTargetRows();
}

void tst_X11Wheel::wheelScrollsPastValueWidgets()
{
    QFETCH(int, tab);
    QFETCH(QString, widget);

    ConfigWindow window;
    QScrollBar *bar = showScrollingPages(window, tab);
    QVERIFY2(bar, "the pages do not scroll at 800 x 600");
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    const int before = shownValue(target);

    // One notch of the wheel towards the player, over the widget's middle.
    QVERIFY(XDoTool::run(XDoTool::click(target, 5)));
    QTRY_VERIFY2(bar->value() > 0, "the wheel did not scroll the pages");
    QCOMPARE(shownValue(target), before);
    QVERIFY2(!target->hasFocus(), "the wheel gave the widget the focus");

    // Focused as by Tab, the widget turns and the pages stay.
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());
    const int scrolled = bar->value();
    QVERIFY(XDoTool::run(XDoTool::click(target, 5)));
    QTRY_VERIFY2(shownValue(target) != before, "the focused widget did not turn");
    QCOMPARE(bar->value(), scrolled);
}

void tst_X11Wheel::tabSwitchAfterACaptureTurnsNothing_data()
{
    tabSwitchTargetRows();
}

// A capture ends with the focus on its key button; a click on another tab
// hands it to that page's first widget, which the wheel then scrolls past.
// A click on the widget, whose list the player closes with Escape, gives it
// the focus for good.
void tst_X11Wheel::tabSwitchAfterACaptureTurnsNothing()
{
    QFETCH(int, tab);
    QFETCH(QString, widget);

    ConfigWindow window;
    // The bar of the page the switch goes to, which scrolls on its own.
    QScrollBar *bar = showScrollingPages(window, tab);
    QVERIFY2(bar, "the pages do not scroll at 800 x 600");
    tabs(window)->setCurrentIndex(1);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    // The capture runs inside the event processing of the waits below.
    bool counted = false;
    QTimer countdown;
    connect(&countdown, &QTimer::timeout, this,
            [&] { counted = counted || avancer->text().startsWith(QStringLiteral("Appuyez")); });
    countdown.start(10);
    QProcess capture;
    XDoTool::start(capture,
                   XDoTool::click(avancer) << QStringLiteral("sleep") << QStringLiteral("0.5")
                                           << QStringLiteral("key") << QStringLiteral("Escape"));
    // Events are processed meanwhile, so that the capture starts before
    // the rest of the input comes.
    QTRY_VERIFY_WITH_TIMEOUT(capture.state() == QProcess::NotRunning, 10000);
    QVERIFY(XDoTool::finish(capture));
    QTRY_VERIFY(counted);
    QTRY_COMPARE_WITH_TIMEOUT(avancer->text(), QStringLiteral("Z"), 10000);
    QTRY_COMPARE(QApplication::focusWidget(), avancer);

    QVERIFY(clickTab(tabs(window), tab));
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    QTRY_VERIFY2(target->hasFocus(), "the tab switch left the focus elsewhere");
    bar->setValue(0);
    const int before = shownValue(target);
    QVERIFY(XDoTool::run(XDoTool::click(target, 5)));
    QTRY_VERIFY2(bar->value() > 0, "the wheel did not scroll the pages");
    QCOMPARE(shownValue(target), before);

    bar->setValue(0);
    QVERIFY(XDoTool::run(XDoTool::click(target)
                         << QStringLiteral("sleep") << QStringLiteral("0.5")
                         << QStringLiteral("key") << QStringLiteral("Escape")));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(target->hasFocus());
    QVERIFY(XDoTool::run(XDoTool::click(target, 5)));
    QTRY_VERIFY2(shownValue(target) != before, "the clicked widget did not turn");
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(tst_X11Wheel)
#include "tst_x11wheel.moc"
