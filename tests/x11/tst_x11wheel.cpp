// The mouse wheel over the pages of a window of 800 x 600 through the X
// server, as a player rolls it: it scrolls the pages past the sliders, combo
// boxes and spin boxes under the pointer without giving them the focus or
// turning them, and turns the one the player has focused.
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "servergamefolder.h"
#include "tests/windowtest.h"
#include "xdotool.h"

class tst_X11Wheel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wheelScrollsPastValueWidgets_data();
    void wheelScrollsPastValueWidgets();

private:
    std::unique_ptr<GameFolder> gameFolder;
};

void tst_X11Wheel::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder));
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

QTEST_MAIN(tst_X11Wheel)
#include "tst_x11wheel.moc"
