#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "gamefoldertest.h"
#include "windowtest.h"

// The mouse wheel over the pages of a window too small for them: it scrolls
// the pages past the sliders, combo boxes and spin boxes it crosses, and
// turns one only once the player has given it the focus.
class tst_WheelGuard : public GameFolderTest
{
    Q_OBJECT

private slots:
    void wheelScrollsPastValueWidgets_data();
    void wheelScrollsPastValueWidgets();
    void wheelDoesNotTakeTheFocus();
    void focusOfATabSwitchDoesNotTurn_data();
    void focusOfATabSwitchDoesNotTurn();
};

void tst_WheelGuard::wheelScrollsPastValueWidgets_data()
{
    wheelTargetRows();
}

// At 800 x 600 the pages scroll; a turn over an unfocused widget scrolls
// them and changes nothing that a save would write, a turn over the
// focused one turns it and reaches the file.
void tst_WheelGuard::wheelScrollsPastValueWidgets()
{
    QFETCH(int, tab);
    QFETCH(QString, widget);

    ConfigWindow window;
    QScrollBar *bar = showScrollingPages(window, tab);
    QVERIFY2(bar, "the pages do not scroll at 800 x 600");
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    const int before = shownValue(target);

    turnWheel(window, target->mapTo(&window, target->rect().center()));
    QCOMPARE(shownValue(target), before);
    QVERIFY2(bar->value() > 0, "the wheel did not scroll the pages");
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QCOMPARE(GameFolder::savedSettings(), settingsText());

    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    const int scrolled = bar->value();
    turnWheel(window, target->mapTo(&window, target->rect().center()));
    QVERIFY2(shownValue(target) != before, "the focused widget did not turn");
    QCOMPARE(bar->value(), scrolled);
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QVERIFY(GameFolder::savedSettings() != settingsText());
}

// Only a click or Tab gives the focus to a value widget, so that a wheel
// turned past it cannot arm it for the next turn.
void tst_WheelGuard::wheelDoesNotTakeTheFocus()
{
    ConfigWindow window;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (qobject_cast<QSlider *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractSpinBox *>(widget)) {
            QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
        }
    }
}

void tst_WheelGuard::focusOfATabSwitchDoesNotTurn_data()
{
    tabSwitchTargetRows();
}

// A tab switch hands the focus to the new page's first widget: the wheel
// over it scrolls the pages and changes nothing, until the player gives it
// the focus himself.
void tst_WheelGuard::focusOfATabSwitchDoesNotTurn()
{
    QFETCH(int, tab);
    QFETCH(QString, widget);

    ConfigWindow window;
    // The bar of the page the switch goes to, which scrolls on its own.
    QScrollBar *bar = showScrollingPages(window, tab);
    QVERIFY2(bar, "the pages do not scroll at 800 x 600");
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(1);
    auto *keyButton = window.findChild<QWidget *>(QStringLiteral("avancer"));
    keyButton->setFocus(Qt::TabFocusReason);
    QVERIFY(keyButton->hasFocus());
    tabs->setCurrentIndex(tab);
    bar->setValue(0);
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    QVERIFY2(target->hasFocus(), "the tab switch gave the focus elsewhere");
    const int before = shownValue(target);

    turnWheel(window, target->mapTo(&window, target->rect().center()));
    QCOMPARE(shownValue(target), before);
    QVERIFY2(bar->value() > 0, "the wheel did not scroll the pages");

    // Tab away and Shift+Tab back: the player's own choice.
    QTest::keyClick(target, Qt::Key_Tab);
    QVERIFY(!target->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(target->hasFocus());
    turnWheel(window, target->mapTo(&window, target->rect().center()));
    QVERIFY(shownValue(target) != before);
}

QTEST_MAIN(tst_WheelGuard)
#include "tst_wheelguard.moc"
