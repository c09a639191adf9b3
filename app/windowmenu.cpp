#include "windowmenu.h"

#include <utility>

#include <QMenu>
#include <QStyle>

#include "aboutbox.h"
#include "reportwindow.h"

WindowMenu::WindowMenu(ReportText reportText, QWidget *parent)
    : QToolButton(parent)
    , reportText(std::move(reportText))
{
    setObjectName(QStringLiteral("windowMenu"));
    setText(QStringLiteral("Plus"));
    setAccessibleName(
        QStringLiteral("Plus : plan du clavier, profils, rapport, historique, à propos"));
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("windowMenuEntries"));
    menu->addAction(QStringLiteral("Plan du clavier"), this, &WindowMenu::keyMapRequested);
    menu->addAction(QStringLiteral("Profils…"), this, &WindowMenu::profilesRequested);
    menu->addAction(QStringLiteral("Copier le rapport…"), this, &WindowMenu::showReport);
    menu->addAction(QStringLiteral("Historique…"), this, &WindowMenu::historyRequested);
    menu->addSeparator();
    menu->addAction(QStringLiteral("À propos"), this, &WindowMenu::showAbout);
    setMenu(menu);
}

// The styles draw the arrow of a menu that opens at once in the button's
// corner, over its text, and leave no room for it: the button takes that room.
QSize WindowMenu::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return size;
}

// Each window goes when it is closed; the report is made anew each time.
void WindowMenu::showReport()
{
    auto *report = new ReportWindow(reportText(), window());
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->open();
}

void WindowMenu::showAbout()
{
    auto *about = new AboutBox(window());
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}
