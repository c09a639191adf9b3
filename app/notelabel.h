#pragma once

#include <QLabel>
#include <QStringList>

// A line above the pages. Its text shows whole and wrapped or, where the
// window is short of room, on one line cut with "…", the whole text then in
// its tooltip. A text that names a list may come in shorter forms, each
// naming fewer of the list's items: the label shows the longest form that
// fits in the lines it is given, and the whole text in its tooltip.
class NoteLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NoteLabel(const char *name, QWidget *parent = nullptr);

    // The forms, the whole text first; hidden when there is none.
    void setForms(const QStringList &forms, int lines = 3);
    void setNote(const QString &text);
    QString wholeText() const { return forms.value(0); }

    void setOneLine(bool oneLine);
    bool isOneLine() const { return oneLine; }

    // A line cut to the width wants no more than a little of it.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showFitting();
    int textWidth() const;
    bool fits(const QString &text, int width) const;

    QStringList forms;
    int lines = 3;
    bool oneLine = false;
};
