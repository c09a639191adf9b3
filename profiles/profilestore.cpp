/*
 * Keeps each profile as an .ini file in one folder. Nothing is cached: list() and existing() read
 * the folder at each call. nameProblem() decides which names a profile may have, and list()
 * applies it to the files found as well, so a listed name also passes the check in load(). save()
 * and rename() look for a profile already there through existing(), which ignores case.
 */
#include "profilestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/playerfolder.h"

namespace {

constexpr char suffix[] = ".ini";

// Windows gives these names to devices, with any extension.
bool isReservedName(const QString &name)
{
    // Only what comes before the first point counts: "nul.old" is NUL. COM1 to COM9 and LPT1 to
    // LPT9 are reserved, COM10 is not.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices { QStringLiteral("CON"), QStringLiteral("PRN"),
                                       QStringLiteral("AUX"), QStringLiteral("NUL") };
    if (devices.contains(base))
        return true;
    return base.size() == 4
        && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
        && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

} // namespace

ProfileStore::ProfileStore(const QString &folder)
    : folder(folder.isEmpty() ? PlayerFolder::profilesFolder() : folder)
{
}

QString ProfileStore::nameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Donnez un nom au profil.");
    if (name.size() > LongestName)
        return QStringLiteral("Un nom de profil a %1 caractères au plus.").arg(LongestName);
    // Refusing both slashes here is what keeps a name such as "../x" from leading out of the
    // folder.
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return QStringLiteral(
                       "Un nom de profil ne peut pas contenir « %1 » : Windows refuse ce "
                       "caractère dans les noms de fichiers.")
                .arg(c.unicode() < 32 ? QStringLiteral("un caractère de contrôle") : QString(c));
    }
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Un nom de profil ne peut pas commencer par un point ni une espace.");
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("Un nom de profil ne peut pas finir par un point ni une espace : "
                              "Windows les retire des noms de fichiers.");
    if (isReservedName(name))
        return QStringLiteral("« %1 » est un nom que Windows réserve à un périphérique.").arg(name);
    return QString();
}

QString ProfileStore::pathOf(const QString &name) const
{
    return folder + QLatin1Char('/') + name + QLatin1String(suffix);
}

QList<ProfileStore::Entry> ProfileStore::list() const
{
    QList<Entry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList({ QStringLiteral("*.ini") },
                                                           QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &file : files) {
        // The filter takes the extension in either case, and the same four characters are cut from
        // both.
        const QString name = file.fileName().chopped(int(qstrlen(suffix)));
        // Files the editor would not have named so are no profile of its own.
        if (file.isSymLink() || !nameProblem(name).isEmpty())
            continue;
        entries.append({ name, file.lastModified() });
    }
    return entries;
}

QString ProfileStore::existing(const QString &name) const
{
    // Where two files differ only in case, the newest is found, as list() puts it first.
    for (const Entry &entry : list()) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.name;
    }
    return QString();
}

std::optional<Profile> ProfileStore::load(const QString &name, QString *error) const
{
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    return Profile::read(pathOf(name), error);
}

bool ProfileStore::save(const QString &name, const Profile &profile, QString *error) const
{
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    if (!PlayerFolder::make(folder, error))
        return false;
    // A profile of the same name in another case is replaced, not doubled.
    const QString old = existing(name);
    // The old name has to be looked up before this, as the new file would match it too. Writing
    // first and removing after leaves the old profile in place where the write fails.
    if (!profile.write(pathOf(name), error))
        return false;
    // On Windows both names are one file, and removing the old one would delete what was just
    // written; comparing the two QFileInfo prevents that.
    if (!old.isEmpty() && old != name && QFileInfo::exists(pathOf(old))
        && QFileInfo(pathOf(old)) != QFileInfo(pathOf(name)))
        QFile::remove(pathOf(old));
    return true;
}

bool ProfileStore::rename(const QString &from, const QString &to, QString *error) const
{
    if (const QString problem = nameProblem(to); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    const QString taken = existing(to);
    // The profile's own name in another case does not count as taken: "son" may become "Son".
    if (!taken.isEmpty() && taken.compare(from, Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("Un profil s'appelle déjà « %1 ».").arg(taken);
        return false;
    }
    // Through a name of its own, so that a change of case alone also renames
    // the file on Windows.
    const QString passing = pathOf(from) + QStringLiteral(".renommage");
    // The passing name does not end in .ini, so list() leaves it out. Where the second step fails,
    // as QFile::rename() does when the target exists, the file is moved back to its first name.
    if (QFile::rename(pathOf(from), passing)) {
        if (QFile::rename(passing, pathOf(to)))
            return true;
        QFile::rename(passing, pathOf(from));
    }
    *error = QStringLiteral("Le profil « %1 » n'a pas pu être renommé.").arg(from);
    return false;
}

bool ProfileStore::remove(const QString &name, QString *error) const
{
    // The name is checked first, so that one with a slash never becomes a path to delete.
    if (nameProblem(name).isEmpty() && QFile::remove(pathOf(name)))
        return true;
    *error = QStringLiteral("Le profil « %1 » n'a pas pu être supprimé.").arg(name);
    return false;
}
