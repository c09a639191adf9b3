#pragma once

#include <QObject>
#include <QStringList>

class ElsewhereNote;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The lines above the pages, each hidden until it has something to say: the
// note that names the copy of the settings file that Windows keeps for the
// player, the start warnings (what went wrong before the window opened, in
// red, one line for each), what another program changed in the settings
// file since the editor last saved it, and what the last save took from a
// file that another program had changed. The first two stand, framed, for as long as
// the window is open.
class PageNotes : public QObject
{
    Q_OBJECT

public:
    explicit PageNotes(QWidget *window);

    // Puts the lines into the layout, top to bottom.
    void addTo(QBoxLayout *layout);

    void setVirtualStoreNote(const QString &text);
    void addStartWarning(const QString &text);
    QStringList startWarnings() const;
    // The start warning that the settings file could not be read, in its
    // place among the others, with a button "Réessayer" beside them that
    // asks to read it again; empty, it goes with the button.
    void setLoadFailure(const QString &text);
    // Hidden when empty.
    void setSaveNote(const QString &text);
    // The line, and each change shown on the player's demand.
    void setElsewhereNote(const QString &line, const QStringList &changes);

signals:
    void retryLoad();

private:
    void showStartWarnings();

    QLabel *virtualStoreNote;
    QLabel *startWarning;
    QPushButton *retry;
    QStringList startLines;
    int loadFailureLine = -1; // in startLines, where there is one
    QLabel *saveNote;
    ElsewhereNote *elsewhereNote;
};
