#pragma once

#include <functional>

#include <QMap>
#include <QSet>
#include <QUndoCommand>
#include <QVector>

// One change of the key bindings in their history (KeyHistory): the codes of the
// actions it changed, before and after it, which undoing and redoing put
// back. The other actions keep the codes they have then, which a save may
// have taken from another program in between.
class KeyChange : public QUndoCommand
{
public:
    // Codes by action.
    using Codes = QMap<int, int>;
    using Apply = std::function<void(const Codes &codes)>;

    // The change, from the 34 codes before it to the 34 after it, has been
    // made already; the command only keeps it.
    KeyChange(const QVector<int> &before, const QVector<int> &after, Apply apply);

    void undo() override;
    void redo() override;

    // The same change without the codes of these actions, which the history
    // no longer holds as the player's; nullptr where nothing is left.
    KeyChange *without(const QSet<int> &actions) const;

    // What undoing the change puts back, as the context menu of the key
    // button of that action names it.
    QString undoTextFor(int action) const;

    // The action's code before the change; -1 where the change left the
    // action alone.
    int codeBefore(int action) const { return before.value(action, -1); }

private:
    KeyChange(const Codes &before, const Codes &after, const Apply &apply);

    Codes before;
    Codes after;
    Apply apply;
    bool made = true;
};
