#pragma once

// Helpers of the keyboard map's tests: opening the map from its button, as
// the player does, and the bindings its screenshots show.

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/config_window.h"
#include "capturetest.h"
#include "configfixtures.h"
#include "helperchecks.h"
#include "keymap/keycap.h"
#include "keymap/keymapview.h"
#include "keymap/keymapwindow.h"

// Clicks "Plan du clavier" on the "touches" page and returns the map once
// it is shown, or nullptr.
inline KeyMapWindow *openKeyMap(ConfigWindow &window)
{
    auto *button = window.findChild<QPushButton *>(QStringLiteral("keyMapButton"));
    if (!button || !button->isVisible())
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto *map = window.findChild<KeyMapWindow *>();
    if (!map || !QTest::qWaitForWindowExposed(map))
        return nullptr;
    return map;
}

// The map as it opens: its frame on its screen's free area, the keys no
// smaller than the smallest, every cap within the drawing.
inline bool verifyMapFitsItsScreen(const KeyMapWindow *map)
{
    const QRect available = map->screen()->availableGeometry();
    HELPER_VERIFY2(available.contains(map->frameGeometry()),
                   qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                  .arg(map->width())
                                  .arg(map->height())
                                  .arg(available.width())
                                  .arg(available.height())));
    const KeyMapView *view = map->view();
    HELPER_VERIFY2(view->unit() >= KeyMapView::minimumUnit,
                   qPrintable(QString::number(view->unit())));
    for (const KeyCap *cap : view->caps())
        HELPER_VERIFY(view->rect().contains(cap->geometry()));
    return true;
}

// The default bindings with two keys held by several actions and one code
// no key of the map gives: "Tchat équipe" on R with "Recharger", "Inv.
// souris" on Espace with "Sauter", "Tenue suiv" on F13.
inline QList<int> demoMapKeys()
{
    QList<int> codes = ConfigFixtures::defaultKeys();
    codes[32] = 82;
    codes[12] = 32;
    codes[17] = 124;
    return codes;
}

// The window on a game folder of its own, the settings file given or none,
// with the "touches" page in front and the map open.
struct OpenMap
{
    explicit OpenMap(const QByteArray &settings = {})
        : folder(settings)
    {
    }

    // False when the folder, the window or the map did not come.
    bool open()
    {
        HELPER_VERIFY(folder.isValid());
        HELPER_VERIFY(showKeysPage(window));
        map = openKeyMap(window);
        HELPER_VERIFY2(map, "no keyboard map opened");
        return true;
    }

    GameFolder folder; // the working directory, before the window loads
    ConfigWindow window;
    KeyMapWindow *map = nullptr;
};
