#include "pagenotes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace {

// A line of plain text, hidden until it has something to say.
QLabel *noteLabel(const char *name, bool framed)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (framed)
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    label->setMargin(6);
    label->hide();
    return label;
}

} // namespace

PageNotes::PageNotes(QWidget *window)
    : QObject(window)
    , virtualStoreNote(noteLabel("virtualStoreNote", true))
    , startWarning(noteLabel("startWarning", true))
    , saveNote(noteLabel("saveNote", false))
{
    startWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
}

void PageNotes::addTo(QBoxLayout *layout)
{
    layout->addWidget(virtualStoreNote);
    layout->addWidget(startWarning);
    layout->addWidget(saveNote);
}

void PageNotes::setVirtualStoreNote(const QString &text)
{
    virtualStoreNote->setText(text);
    virtualStoreNote->setVisible(!text.isEmpty());
}

void PageNotes::addStartWarning(const QString &text)
{
    const QString shown = startWarning->text();
    startWarning->setText(shown.isEmpty() ? text : shown + QLatin1Char('\n') + text);
    startWarning->show();
}

QStringList PageNotes::startWarnings() const
{
    return startWarning->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PageNotes::setSaveNote(const QString &text)
{
    saveNote->setText(text);
    saveNote->setVisible(!text.isEmpty());
}
