#include "pagenotes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "elsewherenote.h"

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
    , retry(new QPushButton(QStringLiteral("Réessayer")))
    , saveNote(noteLabel("saveNote", false))
    , elsewhereNote(new ElsewhereNote)
{
    startWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    retry->setObjectName(QStringLiteral("retryLoad"));
    retry->setToolTip(QStringLiteral("Relire le fichier des réglages"));
    retry->hide();
    connect(retry, &QPushButton::clicked, this, &PageNotes::retryLoad);
}

void PageNotes::addTo(QBoxLayout *layout)
{
    layout->addWidget(virtualStoreNote);
    auto *warnings = new QHBoxLayout;
    warnings->addWidget(startWarning, 1);
    warnings->addWidget(retry, 0, Qt::AlignVCenter);
    layout->addLayout(warnings);
    layout->addWidget(elsewhereNote);
    layout->addWidget(saveNote);
}

void PageNotes::setVirtualStoreNote(const QString &text)
{
    virtualStoreNote->setText(text);
    virtualStoreNote->setVisible(!text.isEmpty());
}

void PageNotes::addStartWarning(const QString &text)
{
    startLines.append(text);
    showStartWarnings();
}

void PageNotes::setLoadFailure(const QString &text)
{
    if (loadFailureLine >= 0 && text.isEmpty()) {
        startLines.removeAt(loadFailureLine);
        loadFailureLine = -1;
    } else if (loadFailureLine >= 0) {
        startLines[loadFailureLine] = text;
    } else if (!text.isEmpty()) {
        loadFailureLine = int(startLines.size());
        startLines.append(text);
    }
    showStartWarnings();
}

void PageNotes::showStartWarnings()
{
    startWarning->setText(startLines.join(QLatin1Char('\n')));
    startWarning->setVisible(!startLines.isEmpty());
    retry->setVisible(loadFailureLine >= 0);
}

QStringList PageNotes::startWarnings() const
{
    return startLines;
}

void PageNotes::setElsewhereNote(const QString &line, const QStringList &changes)
{
    elsewhereNote->setChanges(line, changes);
}

void PageNotes::setSaveNote(const QString &text)
{
    saveNote->setText(text);
    saveNote->setVisible(!text.isEmpty());
}
