#pragma once

#include <functional>

#include <QUndoCommand>
#include <QVector>

// One change of the key bindings in the window's history: the codes of the
// 34 actions before and after it, which undoing and redoing put back.
class KeyChange : public QUndoCommand
{
public:
    using Apply = std::function<void(const QVector<int> &codes)>;

    // The change has been made already; the command only keeps it.
    KeyChange(const QVector<int> &before, const QVector<int> &after, Apply apply);

    void undo() override;
    void redo() override;

    // What undoing the change puts back, as the context menu of the key
    // button of that action names it.
    QString undoTextFor(int action) const;

private:
    QVector<int> before;
    QVector<int> after;
    Apply apply;
    bool made = true;
};
