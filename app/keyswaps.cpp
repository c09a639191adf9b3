/*
 * Keeps, for each action, a list of menu entries that grows as needed and is reused. refresh()
 * matches the entries to the keys stored in the history and to the map's sharing of them, so both
 * must be up to date before it runs. A chosen entry emits the other action together with the
 * former key to give it.
 */
#include "keyswaps.h"

#include <QAction>

#include "keyhistory.h"
#include "keymap/keymapmodel.h"
#include "keys/keycodes.h"
#include "settings/gamedata.h"

KeySwaps::KeySwaps(const KeyHistory *history, const KeyMapModel *map, QObject *parent)
    : QObject(parent)
    , history(history)
    , map(map)
    , offers(GameData::ActionCount)
{
}

void KeySwaps::refresh()
{
    const QVector<int> codes = history->storedCodes();
    for (int action = 0; action < offers.size(); ++action) {
        QList<Offer> &shown = offers[action];
        const int former = history->formerKey(action);
        QList<int> others;
        // Without a former key that passes this test, `others` stays empty and the last loop hides
        // all the action's entries.
        if (isGameKey(former)) {
            others = map->actionsOn(codes.value(action));
            others.removeOne(action);
        }
        for (int place = 0; place < others.size(); ++place) {
            // Places are filled in order, so at most one entry is lacking here. The reference to
            // the offer is taken after make(), whose append may move the list's elements.
            if (place == shown.size())
                make(action, place);
            Offer &offer = shown[place];
            offer.code = former;
            offer.entry->setData(others.at(place));
            const QString other = GameData::actionName(others.at(place));
            offer.entry->setText(QStringLiteral("Échanger avec ") + other);
            offer.entry->setToolTip(QStringLiteral("%1 prend « %2 » ; %3 garde « %4 »")
                                        .arg(other, keyName(unsigned(former)),
                                             GameData::actionName(action),
                                             keyName(unsigned(codes.value(action)))));
            offer.entry->setVisible(true);
        }
        // Three entries shown before and one needed now leave places 1 and 2 hidden, ready for
        // reuse.
        for (int place = others.size(); place < shown.size(); ++place)
            shown[place].entry->setVisible(false);
    }
}

void KeySwaps::make(int action, int place)
{
    auto *entry = new QAction(this);
    // The entry reads its offer when it is chosen: the keys may have changed
    // since it was made.
    connect(entry, &QAction::triggered, this, [this, action, place] {
        // Found by action and place, since a reference to the offer could dangle once the list
        // grows.
        const Offer &offer = offers.at(action).at(place);
        if (offer.entry->isVisible())
            emit swap(offer.entry->data().toInt(), offer.code);
    });
    offers[action].append({ entry, -1 });
    // The entry has no text or data yet at this point; refresh() sets them right after make()
    // returns.
    emit entryMade(action, place, entry);
}

QList<QAction *> KeySwaps::entries(int action) const
{
    QList<QAction *> shown;
    for (const Offer &offer : offers.at(action)) {
        if (offer.entry->isVisible())
            shown.append(offer.entry);
    }
    return shown;
}
