#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "profile.h"

// The player's profiles: one file each, named after the profile, in the
// editor's folder of the player (never in the game's folder). A name is
// checked before it becomes a path: it never leaves the folder and is one
// that Windows takes as a file name. Names that differ only in case are one
// name, as they are one file on Windows.
class ProfileStore
{
public:
    // The player's profiles folder where none is given.
    explicit ProfileStore(const QString &folder = QString());

    struct Entry
    {
        QString name;
        QDateTime saved;
    };
    // Newest first.
    QList<Entry> list() const;

    // Why a name cannot be a profile's, in French; empty where it can.
    static QString nameProblem(const QString &name);

    // The name of the profile that the name would be, whatever its case;
    // empty where there is none.
    QString existing(const QString &name) const;

    std::optional<Profile> load(const QString &name, QString *error) const;
    // Writes the profile under the name, over a profile of that name. Where
    // it cannot, returns false and *error says why in French.
    bool save(const QString &name, const Profile &profile, QString *error) const;
    bool rename(const QString &from, const QString &to, QString *error) const;
    bool remove(const QString &name, QString *error) const;

    static constexpr int LongestName = 64;

private:
    QString pathOf(const QString &name) const;

    QString folder;
};
