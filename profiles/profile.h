#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "filecheck.h"
#include "profileparts.h"
#include "settings/config.h"
#include "settings/configlayout.h"

// Some parts of the settings, as a profile file, a code or a window's
// record holds them. A profile file is in the game's own format and holds
// only the sections of its parts; a settings file is a profile of every
// part. Applying a profile puts its values of the chosen parts into a
// record and leaves every other setting as it was.
class Profile
{
public:
    // The record's settings of the parts.
    static Profile of(const Config &config, ProfileParts::Parts parts);

    // The profile file at the path. A file that cannot be read, is no
    // regular file, is larger than a profile can be, holds no part, or
    // holds anything the game would not take, is refused: returns nothing
    // and *error says why in French.
    static std::optional<Profile> read(const QString &path, QString *error);

    // Profiles are a few hundred bytes; a settings file is under 4 KiB.
    static constexpr qint64 LargestFile = 64 * 1024;

    ProfileParts::Parts parts() const { return held; }
    // The same profile with only those of its parts.
    Profile only(ProfileParts::Parts parts) const;

    // The profile file: the sections of its parts, in the order and the
    // form of the settings file.
    QByteArray bytes() const;
    // Writes the file in one step; where it cannot, returns false and
    // *error says why in French.
    bool write(const QString &path, QString *error) const;

    // What applying the profile's parts would change in the record, one
    // French line a setting ("Sauter : Espace → C"); empty where nothing.
    QStringList changes(const Config &config) const;
    void applyTo(Config &config) const;

    // Its values, as a record that holds defaults elsewhere.
    const Config &values() const { return record; }
    // Whether the profile gives that value; a hand-made file may give a
    // section only some of its values.
    bool gives(ConfigLayout::Id id, int index) const { return given[size_t(id)][size_t(index)]; }

private:
    Profile();

    Config record;
    ProfileParts::Parts held;
    FileCheck::Given given;
};
