#pragma once

#include <QFrame>
#include <QStringList>

class NoteLabel;
class QLabel;
class QPushButton;
class QScrollArea;

// The line above the pages that says what another program changed in the
// settings file since the editor last saved it, with a button that shows
// each change, one a line, and hides them again; a long list scrolls within
// a few lines. Hidden until it has something to say.
class ElsewhereNote : public QFrame
{
    Q_OBJECT

public:
    explicit ElsewhereNote(QWidget *parent = nullptr);

    void setChanges(const QString &line, const QStringList &changes);
    // The line only, on one line (see NoteLabel).
    void setOneLine(bool oneLine);

signals:
    void changesShown(bool shown);

private:
    void showChanges(bool shown);

    NoteLabel *line;
    QPushButton *showButton;
    QLabel *changeList;
    QScrollArea *changeArea;
};
