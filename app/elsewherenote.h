#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;

// The line above the pages that says what another program changed in the
// settings file since the editor last saved it, with a button that shows
// each change, one a line, and hides them again. Hidden until it has
// something to say.
class ElsewhereNote : public QFrame
{
    Q_OBJECT

public:
    explicit ElsewhereNote(QWidget *parent = nullptr);

    void setChanges(const QString &line, const QStringList &changes);

private:
    void showChanges(bool shown);

    QLabel *line;
    QPushButton *showButton;
    QLabel *changeList;
};
