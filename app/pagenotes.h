#pragma once

#include <QObject>
#include <QStringList>

class ElsewhereNote;
class NoteLabel;
class QBoxLayout;
class QPushButton;
class QWidget;

// The lines above the pages, each hidden until it has something to say: the
// note that names the copy of the settings file that Windows keeps for the
// player, the start warnings (what went wrong before the window opened, in
// red, one line for each), what another program changed in the settings
// file since the editor last saved it, and what the last save took from a
// file that another program had changed. The first two stand, framed, for
// as long as the window is open.
//
// The lines never take the pages' room: where they grow, the window grows
// with them as far as its screen has room (roomWanted), and where the
// window cannot hold the pages whole with the lines, each line keeps to one
// line, cut, its whole text in its tooltip; the pages scroll for the rest.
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
    // The save's line in its forms, each naming fewer of the settings it
    // took than the one before (see NoteLabel); hidden when there is none.
    void setSaveNote(const QStringList &forms);
    // The line, and each change shown on the player's demand.
    void setElsewhereNote(const QString &line, const QStringList &changes);

    // Whether the lines keep to one line each.
    bool areOneLine() const { return oneLine; }

signals:
    void retryLoad();
    // The window's height that would hold the grown lines beside the pages.
    void roomWanted(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStartWarnings();
    void changed();
    void fitWindow();
    void setOneLine(bool oneLine);

    QWidget *window;
    NoteLabel *virtualStoreNote;
    NoteLabel *startWarning;
    QPushButton *retry;
    QStringList startLines;
    int loadFailureLine = -1; // in startLines, where there is one
    NoteLabel *saveNote;
    ElsewhereNote *elsewhereNote;
    bool oneLine = false;
    bool fitPending = false;
    bool growPending = false;
    int lastWanted = 0; // the window's height for the lines at the last fit
};
