#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QVector>

#include "keychange.h"

class KeyMapModel;
class QAction;
class QUndoStack;

// The history of the key bindings. It keeps the 34 codes as last stored,
// takes every change of them for undo and redo, and feeds them to the
// keyboard map's model. Ctrl+Z, or the first entry of a key button's menu,
// which names the key it puts back, undoes the latest change; Ctrl+Shift+Z or
// Ctrl+Y redoes it. Keys that a save took from another program are no change
// of the player's: the history forgets them.
class KeyHistory : public QObject
{
    Q_OBJECT

public:
    // The codes as the window starts with them, by action.
    KeyHistory(const QVector<int> &codes, KeyMapModel *map, QObject *parent);
    ~KeyHistory() override;

    // The keys are now these: where they differ from the keys last stored,
    // the player changed them, and the change can be taken back.
    void store(const QVector<int> &codes);
    // A save took these keys from a file that another program had changed:
    // the actions whose keys differ from those last stored leave the history.
    void takeFromFile(const QVector<int> &codes);

    QVector<int> storedCodes() const { return stored; }

    // The key the action had before the latest change of it that Ctrl+Z
    // would take back; -1 where the history holds none, as for a key that
    // the file gave or a save took from another program.
    int formerKey(int action) const;

    // The entry of the action's key button menu that undoes the latest
    // change, hidden when there is none.
    QAction *undoEntry(int action) const { return undoEntries.at(action); }
    // Ctrl+Z and its redo, for every window that offers them.
    QList<QAction *> shortcuts() const { return historyShortcuts; }

    // While held, as a capture runs, the shortcuts do nothing: the bindings
    // would change under the capture.
    void setHeld(bool held) { this->held = held; }

signals:
    // Undoing or redoing puts these codes back, by action; the other actions
    // keep theirs. The keys are then stored again.
    void restore(const KeyChange::Codes &codes);

private:
    void apply(const KeyChange::Codes &codes);
    void forget(const QSet<int> &actions);
    void refreshUndoEntries();

    QUndoStack *stack;
    KeyMapModel *map;
    QVector<int> stored;
    QList<QAction *> undoEntries;
    QList<QAction *> historyShortcuts;
    bool held = false;
    bool applying = false;
};
