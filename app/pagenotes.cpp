/*
 * Fills the note lines above the pages and keeps the window's height in step with their text. Each
 * setter ends in changed(), which queues one fitWindow() for when the event loop runs again; a
 * resize of the window queues the same pass. That pass measures with the lines whole, emits
 * roomWanted where they have grown, and cuts them to one line where the window is still too short.
 */
#include "pagenotes.h"

#include <utility>

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "elsewherenote.h"
#include "notelabel.h"
#include "screenfit.h"

namespace {

NoteLabel *framedNote(const char *name)
{
    auto *label = new NoteLabel(name);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    return label;
}

} // namespace

PageNotes::PageNotes(QWidget *window)
    : QObject(window)
    , window(window)
    , virtualStoreNote(framedNote("virtualStoreNote"))
    , startWarning(framedNote("startWarning"))
    , retry(new QPushButton(QStringLiteral("Réessayer")))
    , saveNote(new NoteLabel("saveNote"))
    , elsewhereNote(new ElsewhereNote)
{
    startWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    retry->setObjectName(QStringLiteral("retryLoad"));
    retry->setToolTip(QStringLiteral("Relire le fichier des réglages"));
    retry->hide();
    connect(retry, &QPushButton::clicked, this, &PageNotes::retryLoad);
    connect(elsewhereNote, &ElsewhereNote::changesShown, this, &PageNotes::changed);
    window->installEventFilter(this);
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
    virtualStoreNote->setNote(text);
    changed();
}

void PageNotes::addStartWarning(const QString &text)
{
    startLines.append(text);
    showStartWarnings();
}

void PageNotes::setLoadFailure(const QString &text)
{
    // Lines are otherwise only appended, so this index stays right while others arrive: after two
    // warnings the failure takes index 2, a later warning goes to 3, and a new failure text
    // overwrites 2.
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
    startWarning->setNote(startLines.join(QLatin1Char('\n')));
    retry->setVisible(loadFailureLine >= 0);
    changed();
}

QStringList PageNotes::startWarnings() const
{
    return startLines;
}

void PageNotes::setElsewhereNote(const QString &line, const QStringList &changes)
{
    elsewhereNote->setChanges(line, changes);
    changed();
}

void PageNotes::setSaveNote(const QStringList &forms)
{
    saveNote->setForms(forms);
    changed();
}

// The lines of a shown window that change ask it for room; a window resized
// only looks again whether the lines fit whole. Both once the event loop
// has them all.
void PageNotes::changed()
{
    // Set before the early return, so a change still counts as growth when a resize has already
    // queued the pass.
    growPending = growPending || window->isVisible();
    if (std::exchange(fitPending, true))
        return;
    QMetaObject::invokeMethod(this, &PageNotes::fitWindow, Qt::QueuedConnection);
}

bool PageNotes::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize && !std::exchange(fitPending, true))
        QMetaObject::invokeMethod(this, &PageNotes::fitWindow, Qt::QueuedConnection);
    return false;
}

// The window grows by what the lines grew, up to what it needs to hold the
// pages whole; where it still falls short, the lines keep to one line.
void PageNotes::fitWindow()
{
    fitPending = false;
    // Measured whole, so that the wanted height does not depend on whether the last pass cut the
    // lines.
    setOneLine(false);
    const int wanted = ScreenFit::wantedHeight(window, window->width());
    // With 600 wanted last time and 640 now, a window 580 high asks for 620, one 620 high for 640.
    // The first pass only records, as lastWanted is 0. The exchange stands first so that the
    // request is used up whatever the other tests give.
    if (std::exchange(growPending, false) && lastWanted > 0 && wanted > lastWanted
        && window->height() < wanted)
        emit roomWanted(qMin(wanted, window->height() + wanted - lastWanted));
    lastWanted = wanted;
    // The height is read again here, since a slot of roomWanted may already have resized the
    // window.
    setOneLine(window->height() < wanted);
}

void PageNotes::setOneLine(bool newOneLine)
{
    oneLine = newOneLine;
    virtualStoreNote->setOneLine(oneLine);
    startWarning->setOneLine(oneLine);
    elsewhereNote->setOneLine(oneLine);
    saveNote->setOneLine(oneLine);
}
