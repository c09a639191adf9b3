/*
 * Fills a list with one row per kept version while the dialog is being built: each version is
 * loaded once, compared with the settings shown in the editor and stored as an entry. Row and
 * entry share the same index, and the button's state and the restoring both go by it, so the two
 * must be added together and stay in the same order. Choosing a row updates the button; the button
 * or an activated row hands the loaded settings to the callback and closes the dialog as accepted.
 */
#include "historywindow.h"

#include <utility>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "history/frenchdate.h"
#include "profiles/settingschanges.h"

namespace {

// The alternate rows tell the entries of two lines apart. Where the
// palette's alternate colour lies within a few shades of the base, as that
// of the usual light and dark palettes does, it takes a step from the base
// towards the text that the eye tells on any screen.
QPalette withVisibleRows(QPalette palette)
{
    // A share of the HSL lightness, which runs from 0 to 1: a base of 1.0 with black text gets an
    // alternate of 0.87, a base of 0.12 with white text one of 0.25.
    constexpr float step = 0.13f;
    for (const QPalette::ColorGroup group :
         { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor alternate = palette.color(group, QPalette::AlternateBase);
        // An alternate colour already a full step away, lighter or darker, is kept as the palette
        // gives it.
        if (qAbs(alternate.lightnessF() - base.lightnessF()) >= step)
            continue;
        const float towardsText
            = palette.color(group, QPalette::Text).lightnessF() > base.lightnessF() ? step : -step;
        // Hue and saturation stay those of the base; a grey base has the hue -1, which fromHslF
        // accepts. The bound keeps the lightness valid: a base of 0.95 with lighter text would
        // otherwise come to 1.08.
        palette.setColor(group, QPalette::AlternateBase,
                         QColor::fromHslF(base.hslHueF(), base.hslSaturationF(),
                                          qBound(0.0f, base.lightnessF() + towardsText, 1.0f)));
    }
    return palette;
}

} // namespace

// The window keeps neither `history` nor `shown`: the rows describe the differences as they stood
// when it was built. In the body, `restore` names the parameter, already moved from, and not the
// member.
HistoryWindow::HistoryWindow(const SettingsHistory &history, const Config &shown, Restore restore,
                             QWidget *parent)
    : QDialog(parent)
    , restore(std::move(restore))
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QStringLiteral("Historique des réglages"));

    auto *intro = new QLabel(QStringLiteral(
        "Les versions du fichier des réglages que l'éditeur a gardées, la plus récente en "
        "premier, avec ce qu'elles changeraient dans la fenêtre. « Rétablir » remet dans la "
        "fenêtre les réglages de la version choisie ; rien n'est écrit avant l'enregistrement."));
    intro->setWordWrap(true);

    versionList = new QListWidget;
    versionList->setObjectName(QStringLiteral("versions"));
    versionList->setAccessibleName(QStringLiteral("Versions gardées"));
    versionList->setWordWrap(true);
    versionList->setAlternatingRowColors(true);
    versionList->setPalette(withVisibleRows(versionList->palette()));
    versionList->setSpacing(3);
    versionList->setSelectionMode(QAbstractItemView::SingleSelection);

    const QList<SettingsHistory::Version> versions = history.versions();
    for (const SettingsHistory::Version &version : versions) {
        // The settings are kept with the entry, so restoring hands over exactly what the row was
        // worded from, without loading the copy again.
        Entry entry { version, SettingsHistory::load(version) };
        QString details;
        QString toolTip;
        // An unreadable copy still gets its row and its entry, with empty settings and no tooltip;
        // skipping it in one of the two would shift the indexes of the versions after it.
        if (!entry.settings) {
            details = QStringLiteral("Illisible : cette copie ne peut pas être rétablie.");
        } else {
            // Compared from the window's settings to the copy's, so the row tells what restoring
            // would change, not what changed when the copy was made.
            const SettingsChanges changes(shown, *entry.settings);
            details = changes.isEmpty() ? QStringLiteral("Identique aux réglages de la fenêtre.")
                                        : changes.summary();
            QStringList lines;
            for (const SettingsChanges::Change &change : changes.list())
                lines.append(SettingsChanges::line(change));
            toolTip = lines.join(QLatin1Char('\n'));
        }
        // Given the list as its parent, the item is appended to it and owned by it; its row is
        // therefore the index that the entry gets below.
        auto *item = new QListWidgetItem(FrenchDate::moment(version.changed) + QStringLiteral(", ")
                                             + version.originText() + QLatin1Char('\n') + details,
                                         versionList);
        item->setToolTip(toolTip);
        entries.append(std::move(entry));
    }

    auto *empty = new QLabel(QStringLiteral("Aucune version n'est encore gardée : chaque "
                                            "enregistrement en gardera une."));
    empty->setObjectName(QStringLiteral("noVersion"));
    empty->setWordWrap(true);
    empty->setVisible(entries.isEmpty());
    versionList->setVisible(!entries.isEmpty());

    auto *failure = new QLabel(history.failure());
    failure->setObjectName(QStringLiteral("historyFailure"));
    failure->setWordWrap(true);
    failure->setVisible(!history.failure().isEmpty());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The action role neither accepts nor rejects the dialog, so restoreCurrent() has to close it
    // itself.
    restoreButton = buttons->addButton(QStringLiteral("Rétablir"), QDialogButtonBox::ActionRole);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    // Return restores the chosen version, and only a version that can be.
    QPushButton *closeButton = buttons->button(QDialogButtonBox::Close);
    closeButton->setText(QStringLiteral("Fermer"));
    // Push buttons in a dialog are auto-default: with the focus on it, this one would otherwise
    // become the default button in place of "Rétablir".
    closeButton->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restoreButton, &QPushButton::clicked, this, &HistoryWindow::restoreCurrent);
    // An activated row reaches restoreCurrent() even while the button is disabled, which is why
    // that method checks the entry again.
    connect(versionList, &QListWidget::itemActivated, this, &HistoryWindow::restoreCurrent);
    connect(versionList, &QListWidget::currentRowChanged, this, &HistoryWindow::choose);

    auto *layout = new QVBoxLayout;
    layout->addWidget(intro);
    layout->addWidget(failure);
    layout->addWidget(versionList, 1);
    layout->addWidget(empty, 1);
    layout->addWidget(buttons);
    setLayout(layout);
    restoreButton->setDefault(true);

    // Row 0 is the newest version, as the history lists them.
    versionList->setCurrentRow(entries.isEmpty() ? -1 : 0);
    // With an empty list the current row stays -1 and no signal comes, so the button's state has
    // to be set by this call.
    choose();
    versionList->setFocus();
    // Within a screen of 800 x 600, frame and all.
    resize(640, 460);
}

// Only a copy that could be read can be restored.
void HistoryWindow::choose()
{
    const int row = versionList->currentRow();
    // The row is tested first, since -1 is no valid index of the entries.
    restoreButton->setEnabled(row >= 0 && entries[row].settings.has_value());
}

void HistoryWindow::restoreCurrent()
{
    const int row = versionList->currentRow();
    if (row < 0 || !entries[row].settings)
        return;
    // The callback receives a reference into the entries, so it has to copy what it needs beyond
    // this window's life.
    restore(*entries[row].settings);
    accept();
}
