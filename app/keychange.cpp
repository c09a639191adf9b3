#include "keychange.h"

#include <utility>

#include "keys/keycodes.h"
#include "keys/keymapmodel.h"

KeyChange::KeyChange(const QVector<int> &before, const QVector<int> &after, Apply apply)
    : before(before)
    , after(after)
    , apply(std::move(apply))
{
    setText(undoTextFor(-1));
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
    QVector<int> changed;
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            changed.append(i);
    }
    if (changed.size() != 1)
        return QStringLiteral("Revenir aux %1 touches précédentes").arg(changed.size());
    const int only = changed.first();
    const QString restore = QStringLiteral("Revenir à « %1 »").arg(keyName(unsigned(before[only])));
    return only == action ? restore
                          : restore + QStringLiteral(" pour ") + KeyMapModel::actionName(only);
}
