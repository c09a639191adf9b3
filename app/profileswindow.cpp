/*
 * Runs the dialog that keeps named sets of settings and passes them on as files or codes. Whatever
 * is applied, from the store or from a code, goes through confirmChanges(), which compares it with
 * record and asks the player; only then does the applied signal hand it to its listeners. Whatever
 * is stored under a new entry, saved or imported, goes through keepUnder(), which checks the name
 * and asks before replacing. The ticked parts decide what is taken from record for a saved profile
 * or a copied code. Results and errors are told in the status line.
 */
#include "profileswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "profiles/profilecode.h"
#include "screenfit.h"
#include "settings/config.h"

namespace {

constexpr char fileFilter[] = "Profils Tavrenox (*.ini)";

// The button is made without a parent and gets one when its layout is set on a widget. The text is
// read as UTF-8 for its accents and its ellipsis, the name as Latin-1.
QPushButton *button(const char *name, const char *text, QLayout *layout)
{
    auto *made = new QPushButton(QString::fromUtf8(text));
    made->setObjectName(QLatin1String(name));
    // In a dialog, push buttons are auto-default: Enter in the code field would also click one of
    // them, besides sending returnPressed.
    made->setAutoDefault(false);
    layout->addWidget(made);
    return made;
}

} // namespace

ProfilesWindow::ProfilesWindow(const Config &record, const ProfileStore &store, QWidget *parent)
    : QDialog(parent)
    , record(record)
    , store(store)
{
    setObjectName(QStringLiteral("profilesWindow"));
    setWindowTitle(QStringLiteral("Profils"));

    list = new QListWidget;
    list->setObjectName(QStringLiteral("profileList"));
    auto *listLabel = new QLabel(QStringLiteral("&Vos profils, le plus récent d'abord :"));
    listLabel->setBuddy(list);
    auto *profileColumn = new QVBoxLayout;
    QPushButton *apply = button("applyProfileButton", "Appliquer", profileColumn);
    QPushButton *rename = button("renameProfileButton", "Renommer…", profileColumn);
    QPushButton *remove = button("removeProfileButton", "Supprimer", profileColumn);
    QPushButton *exportButton = button("exportProfileButton", "Exporter…", profileColumn);
    QPushButton *import = button("importProfileButton", "Importer…", profileColumn);
    profileColumn->addStretch();
    // These four act on the selected profile and are disabled without one. Import stays out of the
    // list, since it must work while the store is still empty.
    profileButtons = { apply, rename, remove, exportButton };
    connect(apply, &QPushButton::clicked, this, &ProfilesWindow::applySelected);
    connect(rename, &QPushButton::clicked, this, &ProfilesWindow::renameSelected);
    connect(remove, &QPushButton::clicked, this, &ProfilesWindow::removeSelected);
    connect(exportButton, &QPushButton::clicked, this, &ProfilesWindow::exportSelected);
    connect(import, &QPushButton::clicked, this, &ProfilesWindow::importFile);
    // Activating an entry, by Enter or by the platform's click, takes the same path as the button,
    // preview included.
    connect(list, &QListWidget::itemActivated, this, &ProfilesWindow::applySelected);
    // The row also changes to none when the list is cleared, so the state is worked out from the
    // selection each time.
    connect(list, &QListWidget::currentRowChanged, this, [this] {
        for (QPushButton *each : std::as_const(profileButtons))
            each->setEnabled(!selectedName().isEmpty());
    });
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(list, 1);
    profileRow->addLayout(profileColumn);

    // The window's own settings, of the parts ticked.
    auto *parts = new QHBoxLayout;
    // Box i stands for row i of ProfileParts::rows; tickedParts() reads the boxes back by the same
    // index, so both loops must keep that order.
    for (int i = 0; i < ProfileParts::Count; ++i) {
        const ProfileParts::Row &row = ProfileParts::rows[i];
        partChecks[i] = new QCheckBox(QString::fromUtf8(row.name));
        partChecks[i]->setObjectName(QStringLiteral("part-") + QLatin1String(row.option));
        // The display belongs to each PC's screen.
        partChecks[i]->setChecked(row.part != ProfileParts::Affichage);
        parts->addWidget(partChecks[i]);
    }
    parts->addStretch();
    auto *ownButtons = new QHBoxLayout;
    QPushButton *save = button("saveProfileButton", "Enregistrer comme profil…", ownButtons);
    QPushButton *copy = button("copyCodeButton", "Copier le code", ownButtons);
    ownButtons->addStretch();
    connect(save, &QPushButton::clicked, this, &ProfilesWindow::saveAsProfile);
    connect(copy, &QPushButton::clicked, this, &ProfilesWindow::copyCode);
    auto *ownColumn = new QVBoxLayout;
    ownColumn->addLayout(parts);
    ownColumn->addLayout(ownButtons);
    auto *own = new QGroupBox(QStringLiteral("Les réglages de la fenêtre"));
    own->setLayout(ownColumn);

    codeEdit = new QLineEdit;
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    codeEdit->setPlaceholderText(QStringLiteral("TAVRENOX1-…"));
    codeEdit->setAccessibleName(QStringLiteral("Code"));
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(codeEdit, 1);
    QPushButton *paste = button("pasteCodeButton", "Coller un code", codeRow);
    connect(paste, &QPushButton::clicked, this, &ProfilesWindow::pasteCode);
    connect(codeEdit, &QLineEdit::returnPressed, this, &ProfilesWindow::pasteCode);
    auto *code = new QGroupBox(QStringLiteral("Un code reçu"));
    code->setLayout(codeRow);

    status = new QLabel;
    status->setObjectName(QStringLiteral("profileStatus"));
    status->setWordWrap(true);
    // Messages quote profile names and file paths, which must show as they are and not be taken
    // for markup.
    status->setTextFormat(Qt::PlainText);
    // A wrapping label asks for the width of 80 average characters, and a
    // font may tell an average far wider than its letters (Wine's Courier
    // tells 1260 pixels): the line wraps within the width that the rest of
    // the window asks for.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    // The Close button has the reject role, so its click arrives as rejected and not as accepted.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout;
    layout->addWidget(listLabel);
    layout->addLayout(profileRow);
    layout->addWidget(own);
    layout->addWidget(code);
    layout->addWidget(status);
    layout->addWidget(close);
    setLayout(layout);
    // Needs both the list and profileButtons, which it enables or disables, so it runs after they
    // are filled.
    refreshList();
    new ScreenFit(this);
}

// Rebuilds the list from the store and selects the entry named current. Where no entry has that
// name, as after a removal, the first row is selected instead; an empty store leaves no selection
// and the four buttons disabled.
void ProfilesWindow::refreshList(const QString &current)
{
    list->clear();
    for (const ProfileStore::Entry &entry : store.list()) {
        auto *item = new QListWidgetItem(
            QStringLiteral("%1    %2")
                .arg(entry.name,
                     QLocale(QLocale::French).toString(entry.saved, QLocale::ShortFormat)),
            list);
        // The shown text also carries the date, so the bare name is kept beside it for
        // selectedName() to hand to the store.
        item->setData(Qt::UserRole, entry.name);
        if (entry.name == current)
            list->setCurrentItem(item);
    }
    if (!list->currentItem() && list->count() > 0)
        list->setCurrentRow(0);
    // When the list was empty and stays so, the current row does not change and no signal comes:
    // the buttons are set here as well.
    for (QPushButton *each : std::as_const(profileButtons))
        each->setEnabled(!selectedName().isEmpty());
}

// An empty string means that no entry is selected; callers and the enabling of the buttons test
// for that.
QString ProfilesWindow::selectedName() const
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Joins the flags of the ticked rows. With no box ticked the result is empty, which
// saveAsProfile() and copyCode() refuse before they build a profile.
ProfileParts::Parts ProfilesWindow::tickedParts() const
{
    ProfileParts::Parts parts;
    for (int i = 0; i < ProfileParts::Count; ++i) {
        if (partChecks[i]->isChecked())
            parts |= ProfileParts::rows[i].part;
    }
    return parts;
}

void ProfilesWindow::tell(const QString &text)
{
    status->setText(text);
}

// Shows what the profile would change; true where the player applies it.
bool ProfilesWindow::confirmChanges(const QString &title, const Profile &profile)
{
    const QStringList changes = profile.changes(record);
    // False here also covers a profile that changes nothing, so callers emit no applied signal for
    // it, and the reason already stands in the status line.
    if (changes.isEmpty()) {
        tell(QStringLiteral("Rien à changer : la fenêtre a déjà ces réglages (%1).")
                 .arg(ProfileParts::names(profile.parts())));
        return false;
    }
    // Lives on the stack: exec() returns only once it is closed, and the widgets of its layout are
    // deleted with it.
    QDialog preview(this);
    preview.setObjectName(QStringLiteral("changesPreview"));
    preview.setWindowTitle(title);
    auto *heading = new QLabel(
        changes.size() == 1
            ? QStringLiteral("Ce réglage changerait dans la fenêtre :")
            : QStringLiteral("Ces %1 réglages changeraient dans la fenêtre :").arg(changes.size()));
    auto *lines = new QPlainTextEdit(changes.join(QLatin1Char('\n')));
    lines->setObjectName(QStringLiteral("changesList"));
    lines->setReadOnly(true);
    lines->setAccessibleName(QStringLiteral("Changements"));
    // Ctrl+Z is promised only where the profile holds the Touches part, and then for the keys
    // alone.
    auto *note = new QLabel((profile.parts() & ProfileParts::Touches)
                                ? QStringLiteral("Ils seront écrits au prochain enregistrement ; "
                                                 "Ctrl+Z reprend les touches.")
                                : QStringLiteral("Ils seront écrits au prochain enregistrement."));
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Appliquer"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, &preview, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &preview, &QDialog::reject);
    auto *layout = new QVBoxLayout;
    layout->addWidget(heading);
    layout->addWidget(lines);
    layout->addWidget(note);
    layout->addWidget(buttons);
    preview.setLayout(layout);
    preview.resize(520, 320);
    // Without this the list of changes, first in the tab order, would take the focus; with it,
    // Enter applies at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    // Escape or the frame's close button ends exec() as rejected, so anything but "Appliquer"
    // changes nothing.
    return preview.exec() == QDialog::Accepted;
}

void ProfilesWindow::applySelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    QString error;
    // Loaded at each use, so the preview shows what the store holds now and not what it held when
    // the list was filled.
    const std::optional<Profile> profile = store.load(name, &error);
    if (!profile) {
        tell(error);
        return;
    }
    if (!confirmChanges(QStringLiteral("Appliquer « %1 »").arg(name), *profile))
        return;
    emit applied(*profile);
    tell(QStringLiteral("« %1 » est appliqué à la fenêtre ; il sera écrit au prochain "
                        "enregistrement.")
             .arg(name));
}

// Where a profile of that name exists already, the player is asked once.
bool ProfilesWindow::keepUnder(const QString &name, const Profile &profile)
{
    // Returns true only once the profile is stored. A refused name or a failed save is told here,
    // while a declined replacement returns false in silence; callers therefore add a message on
    // success only.
    const QString problem = ProfileStore::nameProblem(name);
    if (!problem.isEmpty()) {
        tell(problem);
        return false;
    }
    const QString existing = store.existing(name);
    if (!existing.isEmpty()
        && QMessageBox::question(
               this, QStringLiteral("Profils"),
               QStringLiteral("Un profil s'appelle déjà « %1 ». Le remplacer ?").arg(existing))
            != QMessageBox::Yes)
        return false;
    QString error;
    if (!store.save(name, profile, &error)) {
        tell(error);
        return false;
    }
    // Refreshed only after the save has succeeded, with the new name so that its entry becomes the
    // selected one.
    refreshList(name);
    return true;
}

void ProfilesWindow::saveAsProfile()
{
    const ProfileParts::Parts parts = tickedParts();
    // Checked before the name is asked for, so the player does not type one in vain.
    if (!parts) {
        tell(QStringLiteral("Cochez au moins une partie à garder."));
        return;
    }
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Enregistrer comme profil"),
                                               QStringLiteral("Nom du profil :"), QLineEdit::Normal,
                                               QString(), &ok)
                             .trimmed();
    // Cancelling leaves ok false and ends quietly. A name left empty and accepted still reaches
    // keepUnder(), where nameProblem() judges it. The profile is taken from record only now, after
    // the dialog has closed.
    if (ok && keepUnder(name, Profile::of(record, parts)))
        tell(
            QStringLiteral("Profil « %1 » enregistré (%2).").arg(name, ProfileParts::names(parts)));
}

void ProfilesWindow::renameSelected()
{
    const QString from = selectedName();
    if (from.isEmpty())
        return;
    bool ok = false;
    const QString to
        = QInputDialog::getText(this, QStringLiteral("Renommer le profil"),
                                QStringLiteral("Nouveau nom :"), QLineEdit::Normal, from, &ok)
              .trimmed();
    // The typed name is trimmed first: "Duel" retyped as " Duel " equals the old name, so the
    // store is not touched and no message appears.
    if (!ok || to == from)
        return;
    QString error;
    // The name goes to the store without passing keepUnder(): a refusal comes back through error,
    // and no replacement is offered.
    if (!store.rename(from, to, &error)) {
        tell(error);
        return;
    }
    refreshList(to);
    // Both names go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the old name stays as it is, where chained calls would replace it.
    tell(QStringLiteral("« %1 » s'appelle maintenant « %2 ».").arg(from, to));
}

void ProfilesWindow::removeSelected()
{
    const QString name = selectedName();
    // The empty name is tested first, so no question appears without a selection.
    if (name.isEmpty()
        || QMessageBox::question(this, QStringLiteral("Profils"),
                                 QStringLiteral("Supprimer le profil « %1 » ?").arg(name))
            != QMessageBox::Yes)
        return;
    QString error;
    if (!store.remove(name, &error)) {
        tell(error);
        return;
    }
    // No name is passed, as the removed one is gone: the selection falls back to the first row.
    refreshList();
    tell(QStringLiteral("Le profil « %1 » est supprimé.").arg(name));
}

void ProfilesWindow::exportSelected()
{
    const QString name = selectedName();
    QString error;
    // Loaded before the file dialog opens, so a profile that cannot be read is reported before the
    // player picks a place for it.
    const std::optional<Profile> profile = store.load(name, &error);
    if (!profile) {
        tell(error);
        return;
    }
    // The profile's name is proposed as the file's, so "Duel" gives "Duel.ini", and importFile()
    // would then find the same name again. An empty answer means the dialog was cancelled.
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter « %1 »").arg(name), name + QStringLiteral(".ini"),
        QString::fromUtf8(fileFilter));
    if (file.isEmpty())
        return;
    if (!profile->write(file, &error)) {
        tell(error);
        return;
    }
    tell(QStringLiteral("« %1 » est exporté dans « %2 ».")
             .arg(name, QDir::toNativeSeparators(file)));
}

void ProfilesWindow::importFile()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Importer un profil"),
                                                      QString(), QString::fromUtf8(fileFilter));
    if (file.isEmpty())
        return;
    QString error;
    // Read before any name is settled, so that a file that holds no profile ends here without
    // further questions.
    const std::optional<Profile> profile = Profile::read(file, &error);
    if (!profile) {
        tell(error);
        return;
    }
    // The file's own name, where Windows takes it as a profile's.
    QString name = QFileInfo(file).completeBaseName();
    // completeBaseName() cuts only the last suffix: "Duel.v2.ini" gives "Duel.v2". The player is
    // asked only where that name is refused. The typed name is not checked here but in
    // keepUnder(), which tells the problem and stores nothing.
    if (!ProfileStore::nameProblem(name).isEmpty()) {
        bool ok = false;
        name = QInputDialog::getText(this, QStringLiteral("Importer un profil"),
                                     QStringLiteral("Nom du profil :"), QLineEdit::Normal,
                                     QString(), &ok)
                   .trimmed();
        if (!ok)
            return;
    }
    if (keepUnder(name, *profile))
        tell(QStringLiteral("Profil « %1 » importé (%2).")
                 .arg(name, ProfileParts::names(profile->parts())));
}

void ProfilesWindow::copyCode()
{
    const ProfileParts::Parts parts = tickedParts();
    if (!parts) {
        tell(QStringLiteral("Cochez au moins une partie à mettre dans le code."));
        return;
    }
    QString error;
    const QString code = ProfileCode::encode(Profile::of(record, parts), &error);
    // An empty code is the sign of failure, with the reason in error; the clipboard then keeps
    // what it held.
    if (code.isEmpty()) {
        tell(error);
        return;
    }
    QGuiApplication::clipboard()->setText(code);
    // The code is repeated in the status line, so the player can see what was copied.
    tell(QStringLiteral("Le code (%1) est dans le presse-papiers : %2")
             .arg(ProfileParts::names(parts), code));
}

// The clipboard's text where it holds one, else the field's.
void ProfilesWindow::pasteCode()
{
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    // The button and Enter in the field both lead here. Enter keeps what was typed, since codeEdit
    // is then the sender; the button puts the clipboard's trimmed text in the field, but only
    // where there is some, so blank text never wipes out a code already typed.
    if (sender() != codeEdit && clip && clip->hasText() && !clip->text().trimmed().isEmpty())
        codeEdit->setText(clip->text().trimmed());
    // Reached with a blank field after Enter, or after the button when the clipboard had no text
    // to give either.
    if (codeEdit->text().trimmed().isEmpty()) {
        tell(QStringLiteral("Le presse-papiers ne contient pas de texte : collez le code dans le "
                            "champ, ou copiez-le à nouveau."));
        return;
    }
    QString error;
    // Decoded from the field and not from the clipboard, so both ways in share this step, and
    // after an error the code is still there to correct.
    const std::optional<Profile> profile = ProfileCode::decode(codeEdit->text(), &error);
    if (!profile) {
        tell(error);
        return;
    }
    // The same preview as for a stored profile: a code changes nothing until the player accepts
    // its list of changes. It is not added to the store either.
    if (!confirmChanges(QStringLiteral("Appliquer le code"), *profile))
        return;
    emit applied(*profile);
    tell(QStringLiteral("Le code est appliqué à la fenêtre (%1) ; il sera écrit au prochain "
                        "enregistrement.")
             .arg(ProfileParts::names(profile->parts())));
}
