#pragma once

#include <QList>
#include <QObject>
#include <QVector>

class KeyHistory;
class KeyMapModel;
class QAction;

// The way out of a key that several actions share: an action that the
// player moved onto another's key can give that other action the key it had
// before (the key history's former key), in one change. Each action's key
// button menu holds one entry per other action on its key ("Échanger avec
// Sauter"); an action whose key the history holds no former key for, as
// the file gave it, offers none.
class KeySwaps : public QObject
{
    Q_OBJECT

public:
    // The map's model tells which actions share a key, in the page's order.
    KeySwaps(const KeyHistory *history, const KeyMapModel *map, QObject *parent);

    // Follows the keys as last stored, once the history and the map have
    // them.
    void refresh();

    // The action's shown entries, one per other action on its key, in the
    // page's order of the actions; each entry's data is that other action.
    QList<QAction *> entries(int action) const;

signals:
    // A new entry of the action's key button menu, the one at `place` among
    // the action's entries (0 first); entries are kept and shown again.
    void entryMade(int action, int place, QAction *entry);
    // The other action is to take this key, the former key of the action
    // it shares its key with.
    void swap(int other, int code);

private:
    struct Offer
    {
        QAction *entry = nullptr;
        int code = -1; // the action's former key
    };

    void make(int action, int place);

    const KeyHistory *history;
    const KeyMapModel *map;
    QVector<QList<Offer>> offers; // by action
};
