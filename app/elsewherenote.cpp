#include "elsewherenote.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ElsewhereNote::ElsewhereNote(QWidget *parent)
    : QFrame(parent)
    , line(new QLabel)
    , showButton(new QPushButton(QStringLiteral("Voir les changements")))
    , changeList(new QLabel)
{
    setObjectName(QStringLiteral("elsewhereNote"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    line->setObjectName(QStringLiteral("elsewhereLine"));
    line->setWordWrap(true);
    line->setTextFormat(Qt::PlainText);
    showButton->setObjectName(QStringLiteral("elsewhereButton"));
    showButton->setCheckable(true);
    connect(showButton, &QPushButton::toggled, this, &ElsewhereNote::showChanges);
    changeList->setObjectName(QStringLiteral("elsewhereChanges"));
    changeList->setTextFormat(Qt::PlainText);
    changeList->setTextInteractionFlags(Qt::TextSelectableByMouse);
    changeList->hide();

    auto *layout = new QGridLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(line, 0, 0);
    layout->addWidget(showButton, 0, 1, Qt::AlignTop);
    layout->addWidget(changeList, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setLayout(layout);
    hide();
}

void ElsewhereNote::setChanges(const QString &text, const QStringList &changes)
{
    line->setText(text);
    changeList->setText(changes.join(QLatin1Char('\n')));
    setVisible(!text.isEmpty());
}

void ElsewhereNote::showChanges(bool shown)
{
    changeList->setVisible(shown);
    showButton->setText(shown ? QStringLiteral("Masquer les changements")
                              : QStringLiteral("Voir les changements"));
}
