#pragma once

// Helpers of the keyboard map's tests: opening the map from its button, as
// the player does, and the bindings its screenshots show.

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// Whether the map's scroll bars reach all of its drawing.
inline bool drawingWithinReach(const KeyMapWindow *map)
{
    const auto *scroller = map->findChild<QScrollArea *>(QStringLiteral("keyMapScroller"));
    const QSize shown = scroller->viewport()->size();
    return map->view()->width() <= shown.width() + scroller->horizontalScrollBar()->maximum()
        && map->view()->height() <= shown.height() + scroller->verticalScrollBar()->maximum();
}

// The map as it opens: its frame on its screen's free area, the keys no
// smaller than the smallest, every cap within the drawing and the drawing
// within reach of the scroll bars.
inline bool verifyMapFitsItsScreen(const KeyMapWindow *map)
{
    const QRect available = map->screen()->availableGeometry();
    HELPER_VERIFY2(available.contains(map->frameGeometry()),
                   qPrintable(QStringLiteral("%1 x %2 framed %3 x %4 at %5, %6 on %7 x %8")
                                  .arg(map->width())
                                  .arg(map->height())
                                  .arg(map->frameGeometry().width())
                                  .arg(map->frameGeometry().height())
                                  .arg(map->frameGeometry().x())
                                  .arg(map->frameGeometry().y())
                                  .arg(available.width())
                                  .arg(available.height())));
    const KeyMapView *view = map->view();
    HELPER_VERIFY2(
        view->unit() >= view->minimumUnit(),
        qPrintable(QStringLiteral("%1 < %2").arg(view->unit()).arg(view->minimumUnit())));
    for (const KeyCap *cap : view->caps())
        HELPER_VERIFY(view->rect().contains(cap->geometry()));
    HELPER_VERIFY2(drawingWithinReach(map), "the scroll bars do not reach all of the drawing");
    return true;
}

// Every text of every cap: in a font no smaller than the map's small font,
// on the cap and no wider than its place, the names of all actions in one
// size, none shortened: a key of one action shows its name whole.
inline bool verifyCapTexts(const KeyMapView *view)
{
    const qreal smallest = QFontInfo(view->smallFont()).pointSizeF();
    HELPER_VERIFY2(smallest >= 8, qPrintable(QString::number(smallest)));
    qreal nameSize = 0;
    for (const KeyCap *cap : view->caps()) {
        QStringList nameLines;
        for (const KeyCap::Text &text : cap->texts()) {
            const QString where = cap->accessibleName() + QStringLiteral(": ") + text.text;
            HELPER_VERIFY2(!text.text.contains(u'…'), qPrintable(where));
            const qreal size = QFontInfo(text.font).pointSizeF();
            HELPER_VERIFY2(size >= smallest - 0.01,
                           qPrintable(QStringLiteral("%1 at %2 pt").arg(where).arg(size)));
            HELPER_VERIFY2(QRectF(cap->rect()).contains(text.place), qPrintable(where));
            HELPER_VERIFY2(QFontMetricsF(text.font).horizontalAdvance(text.text)
                               <= text.place.width() + 0.01,
                           qPrintable(where));
            if (text.role != KeyCap::Role::Name)
                continue;
            nameLines << text.text;
            if (nameSize == 0)
                nameSize = size;
            HELPER_VERIFY2(
                qFuzzyCompare(size, nameSize),
                qPrintable(
                    QStringLiteral("%1 at %2 pt, not %3").arg(where).arg(size).arg(nameSize)));
        }
        if (cap->actions().size() == 1)
            HELPER_COMPARE(nameLines.join(u' '), cap->actions().first());
    }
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
