/*
 * Shows the report read-only and copies it on demand. The text shown and the text copied come from
 * the same string, handed over at construction, so the window stays as it was even if the session
 * changes while it is open.
 */
#include "reportwindow.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReportWindow::ReportWindow(const QString &report, QWidget *parent)
    : QDialog(parent)
    , report(report)
{
    setObjectName(QStringLiteral("reportWindow"));
    setWindowTitle(QStringLiteral("Rapport pour demander de l'aide"));

    auto *intro = new QLabel(QStringLiteral(
        "Voici le texte que « Copier » met dans le presse-papiers, à coller dans votre demande "
        "d'aide. Il n'est envoyé nulle part : l'éditeur ne se connecte à rien."));
    intro->setWordWrap(true);

    auto *text = new QPlainTextEdit(report);
    text->setObjectName(QStringLiteral("reportText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setAccessibleName(QStringLiteral("Rapport"));

    // Empty until the first copy, when copy() fills it in.
    copied = new QLabel;
    copied->setObjectName(QStringLiteral("copied"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The action role makes the box emit neither accepted nor rejected, so copying leaves the
    // window open and its message can be read. Close has the reject role and ends in reject().
    QPushButton *copyButton
        = buttons->addButton(QStringLiteral("Copier"), QDialogButtonBox::ActionRole);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setDefault(true);
    connect(copyButton, &QPushButton::clicked, this, &ReportWindow::copy);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportWindow::reject);

    auto *layout = new QVBoxLayout;
    layout->addWidget(intro);
    layout->addWidget(text, 1);
    layout->addWidget(copied);
    layout->addWidget(buttons);
    setLayout(layout);
    resize(640, 480);
}

void ReportWindow::copy()
{
    // Takes the stored string, so a selection made in the text field does not narrow what is
    // copied.
    QGuiApplication::clipboard()->setText(report);
    copied->setText(QStringLiteral("Le rapport est dans le presse-papiers."));
}
