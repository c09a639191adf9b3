#include "keyhistory.h"

#include <utility>

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>

#include "keymap/keymapmodel.h"
#include "settings/gamedata.h"

KeyHistory::KeyHistory(const QVector<int> &codes, KeyMapModel *map, QObject *parent)
    : QObject(parent)
    , stack(new QUndoStack(this))
    , map(map)
    , stored(codes)
{
    map->setCodes(codes);

    auto *undo = new QAction(this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, this, [this] {
        if (!held)
            stack->undo();
    });
    auto *redo = new QAction(this);
    redo->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    connect(redo, &QAction::triggered, this, [this] {
        if (!held)
            stack->redo();
    });
    historyShortcuts = { undo, redo };

    for (int i = 0; i < GameData::ActionCount; ++i) {
        auto *entry = new QAction(this);
        connect(entry, &QAction::triggered, stack, &QUndoStack::undo);
        undoEntries.append(entry);
    }
    connect(stack, &QUndoStack::indexChanged, this, &KeyHistory::refreshUndoEntries);
    refreshUndoEntries();
}

// The stack, as it empties, no longer reaches the entries.
KeyHistory::~KeyHistory()
{
    stack->disconnect(this);
}

void KeyHistory::store(const QVector<int> &codes)
{
    map->setCodes(codes);
    // The keys that an undo or a redo puts back are no change of their own.
    if (applying || codes == stored) {
        stored = codes;
        return;
    }
    const QVector<int> before = std::exchange(stored, codes);
    stack->push(
        new KeyChange(before, codes, [this](const KeyChange::Codes &codes) { apply(codes); }));
}

void KeyHistory::takeFromFile(const QVector<int> &codes)
{
    QSet<int> taken;
    for (int i = 0; i < codes.size() && i < stored.size(); ++i) {
        if (codes[i] != stored[i])
            taken.insert(i);
    }
    // Another program's keys are no change of the player's: the history
    // goes on from them.
    stored = codes;
    map->setCodes(codes);
    if (!taken.isEmpty())
        forget(taken);
}

int KeyHistory::formerKey(int action) const
{
    for (int i = stack->index() - 1; i >= 0; --i) {
        const int before = static_cast<const KeyChange *>(stack->command(i))->codeBefore(action);
        if (before >= 0)
            return before;
    }
    return -1;
}

void KeyHistory::apply(const KeyChange::Codes &codes)
{
    const bool wasApplying = std::exchange(applying, true);
    emit restore(codes);
    applying = wasApplying;
}

// Keeps the rest of each change, so that no undo or redo puts another key on
// the actions forgotten.
void KeyHistory::forget(const QSet<int> &actions)
{
    QList<KeyChange *> kept;
    int index = 0;
    for (int i = 0; i < stack->count(); ++i) {
        const auto *change = static_cast<const KeyChange *>(stack->command(i));
        if (KeyChange *rest = change->without(actions)) {
            kept.append(rest);
            if (i < stack->index())
                ++index;
        }
    }
    stack->clear();
    for (KeyChange *change : std::as_const(kept))
        stack->push(change);
    // The changes taken back stay to be made again: taking them back once
    // more puts on their buttons the codes those already have.
    stack->setIndex(index);
}

void KeyHistory::refreshUndoEntries()
{
    const auto *latest = static_cast<const KeyChange *>(stack->command(stack->index() - 1));
    for (int i = 0; i < undoEntries.size(); ++i) {
        undoEntries[i]->setVisible(latest);
        if (latest)
            undoEntries[i]->setText(latest->undoTextFor(i));
    }
}
