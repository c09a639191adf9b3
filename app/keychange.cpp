/*
 * Keeps a change as two maps with the same actions as keys, and hands one or the other to the
 * callback. QUndoStack::push() calls redo() at once, so `made` makes that first call do nothing;
 * later ones apply the codes.
 */
#include "keychange.h"

#include <utility>

#include "keys/keycodes.h"
#include "settings/gamedata.h"

KeyChange::KeyChange(const QVector<int> &before, const QVector<int> &after, Apply apply)
    : apply(std::move(apply))
{
    // Codes 5, 7, 9 becoming 5, 8, 9 leave {1: 7} in `before` and {1: 8} in `after`. The second
    // vector must be at least as long as the first.
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            this->before.insert(i, before[i]);
            this->after.insert(i, after[i]);
        }
    }
    setText(undoTextFor(-1));
}

KeyChange::KeyChange(const Codes &before, const Codes &after, const Apply &apply)
    : before(before)
    , after(after)
    , apply(apply)
{
    setText(undoTextFor(-1));
}

KeyChange *KeyChange::without(const QSet<int> &actions) const
{
    Codes keptBefore = before;
    Codes keptAfter = after;
    for (const int action : actions) {
        keptBefore.remove(action);
        keptAfter.remove(action);
    }
    // The caller owns the new command. Its `made` starts true again, so pushing it applies
    // nothing.
    return keptBefore.isEmpty() ? nullptr : new KeyChange(keptBefore, keptAfter, apply);
}

void KeyChange::undo()
{
    apply(before);
}

void KeyChange::redo()
{
    // The history receives the change once it is made.
    if (!std::exchange(made, false))
        apply(after);
}

QString KeyChange::undoTextFor(int action) const
{
    // Only a change of a single action can name its key; others give the number of actions.
    if (before.size() != 1)
        return QStringLiteral("Revenir aux %1 touches précédentes").arg(before.size());
    const int only = before.firstKey();
    const QString restore
        = QStringLiteral("Revenir à « %1 »").arg(keyName(unsigned(before.first())));
    // The action's name is left out on that action's own menu; -1 matches no action, so the
    // command's text includes it.
    return only == action ? restore
                          : restore + QStringLiteral(" pour ") + GameData::actionName(only);
}
