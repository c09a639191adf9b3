#pragma once

#include <QDialog>

#include "profiles/profileparts.h"
#include "profiles/profilestore.h"

class Config;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The "Profils" window: the player's profiles, newest first, to apply,
// rename, delete, export and import; the window's settings saved as a
// profile or copied as a code, of the parts ticked; a code pasted. Nothing is
// applied before the player has seen what it would change; applying hands
// the profile to the editor's window, which takes its values as the
// player's changes.
class ProfilesWindow : public QDialog
{
    Q_OBJECT

public:
    // The record is the editor's, as its window holds it.
    ProfilesWindow(const Config &record, const ProfileStore &store, QWidget *parent);

signals:
    void applied(const Profile &profile);

private:
    void refreshList(const QString &current = QString());
    QString selectedName() const;
    ProfileParts::Parts tickedParts() const;
    void tell(const QString &text);
    bool confirmChanges(const QString &title, const Profile &profile);

    void applySelected();
    void saveAsProfile();
    void renameSelected();
    void removeSelected();
    void exportSelected();
    void importFile();
    void copyCode();
    void pasteCode();
    bool keepUnder(const QString &name, const Profile &profile);

    const Config &record;
    ProfileStore store;
    QListWidget *list;
    QCheckBox *partChecks[ProfileParts::Count];
    QLineEdit *codeEdit;
    QLabel *status;
    QList<QPushButton *> profileButtons; // those that need a chosen profile
};
