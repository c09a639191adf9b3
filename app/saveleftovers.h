#pragma once

#include <QDateTime>
#include <QString>

// A save writes the new settings file beside the old one, under the file's
// name, a dot and six random letters of both cases ("config.ini.exqNvl"),
// and renames it over the old one once it is whole. A save killed in
// between leaves that file behind (Linux gives such a file no name until it
// is whole). At start the editor removes the ones that are surely its own
// and surely dead: regular files of such a name, no larger than a settings
// file, that have not changed for ten minutes (a save under way, of this
// editor or another, takes a moment). Six letters of one case, or a capital
// and five small ones, make a word rather ("config.ini.backup",
// "config.ini.Ancien"): such a file is the player's, and stays. Nothing
// else beside the file is touched.
namespace SaveLeftovers {

constexpr qint64 DeadAfterSeconds = 10 * 60;

// More than any settings file the editor writes.
constexpr qint64 LargestLeftover = 4096;

// Removes the dead leftovers of saves of the settings file and returns how
// many it removed.
int removeDead(const QString &settingsFile, const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace SaveLeftovers
