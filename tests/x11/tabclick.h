#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "tests/helperchecks.h"
#include "xdotool.h"

// Clicks the tab through the server and waits until it is in front; false
// when the click fails or the tab does not come to the front.
inline bool clickTab(QTabWidget *tabs, int index)
{
    HELPER_VERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    HELPER_VERIFY(XDoTool::run(XDoTool::click(bar, 1, bar->tabRect(index))));
    // Where it does not come, the comparison says which tab is in front.
    if (!QTest::qWaitFor([&] { return tabs->currentIndex() == index; }))
        HELPER_COMPARE(tabs->currentIndex(), index);
    return true;
}
