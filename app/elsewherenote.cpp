/*
 * Shows a note with an expandable list of changes under it. The constructor builds the widgets
 * once, with both the list and the whole frame hidden. After that setChanges fills them and
 * decides whether the frame shows, while the checkable button alone opens and closes the list and
 * has each switch announced by changesShown.
 */
#include "elsewherenote.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "notelabel.h"

namespace {

// The changes a list shows before it scrolls.
constexpr int shownChanges = 8;

} // namespace

ElsewhereNote::ElsewhereNote(QWidget *parent)
    : QFrame(parent)
    , line(new NoteLabel("elsewhereLine"))
    , showButton(new QPushButton(QStringLiteral("Voir les changements")))
    , changeList(new QLabel)
    , changeArea(new QScrollArea)
{
    setObjectName(QStringLiteral("elsewhereNote"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    line->setMargin(0);
    showButton->setObjectName(QStringLiteral("elsewhereButton"));
    showButton->setCheckable(true);
    connect(showButton, &QPushButton::toggled, this, &ElsewhereNote::showChanges);
    changeList->setObjectName(QStringLiteral("elsewhereChanges"));
    // Plain text keeps angle brackets in a change from being read as markup.
    changeList->setTextFormat(Qt::PlainText);
    changeList->setWordWrap(true);
    changeList->setTextInteractionFlags(Qt::TextSelectableByMouse);
    changeList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    changeArea->setObjectName(QStringLiteral("elsewhereChangesArea"));
    changeArea->setFrameShape(QFrame::NoFrame);
    changeArea->setWidgetResizable(true);
    changeArea->setWidget(changeList);
    changeArea->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the label's background filling on.
    changeList->setAutoFillBackground(false);
    changeArea->hide();

    auto *layout = new QGridLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(line, 0, 0);
    layout->addWidget(showButton, 0, 1, Qt::AlignTop);
    layout->addWidget(changeArea, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setLayout(layout);
    hide();
}

// Empty text hides the whole frame, whatever the list holds. The button's state is left alone, so
// an open list stays open across updates. Nine changes cap the area at eight line heights; eight
// or fewer lift an earlier cap.
void ElsewhereNote::setChanges(const QString &text, const QStringList &changes)
{
    line->setNote(text);
    changeList->setText(changes.join(QLatin1Char('\n')));
    // A long list scrolls within a few lines rather than push the pages.
    changeArea->setMaximumHeight(changes.size() > shownChanges
                                     ? shownChanges * changeList->fontMetrics().lineSpacing()
                                         + 2 * changeArea->frameWidth()
                                     : QWIDGETSIZE_MAX);
    setVisible(!text.isEmpty());
}

void ElsewhereNote::setOneLine(bool oneLine)
{
    line->setOneLine(oneLine);
}

// Runs from the button's toggled signal, so the button's checked state and the list's visibility
// agree.
void ElsewhereNote::showChanges(bool shown)
{
    changeArea->setVisible(shown);
    showButton->setText(shown ? QStringLiteral("Masquer les changements")
                              : QStringLiteral("Voir les changements"));
    emit changesShown(shown);
}
