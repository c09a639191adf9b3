/*
 * Builds the paths of the editor's own files under one root and makes their folders on request.
 * The constructor resolves the game folder once and the paths of an install derive from it, while
 * locks, profiles and the editor's settings need only the root. The path methods create nothing,
 * so make has to run on a folder before a file is written there.
 */
#include "playerfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The full path of a file or folder, through its links where it exists.
QString fullPath(const QString &path)
{
    const QFileInfo info(path);
    // Empty for a path that does not exist, hence the absolute path instead: a settings file not
    // written yet still gets a key.
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

} // namespace

PlayerFolder::PlayerFolder(const QString &gameFolder)
    : gameFolder(fullPath(gameFolder))
{
}

QString PlayerFolder::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString PlayerFolder::pathKey(const QString &path)
{
    QString full = fullPath(path);
#ifdef Q_OS_WIN
    full = full.toCaseFolded();
#endif
    // Eight hex digits are the first 32 bits of the digest. Changing their number, or how the path
    // is normalised, renames every install's folder and leaves its history behind under the old
    // name.
    return QString::fromLatin1(
        QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

QString PlayerFolder::installFolder() const
{
    // Relies on fullPath having cleaned the path: after a trailing slash, fileName would be empty.
    QString name = QFileInfo(gameFolder).fileName();
    // A drive's or the system's root has no name of its own.
    if (name.isEmpty())
        name = QStringLiteral("racine");
    return root() + QStringLiteral("/jeux/") + pathKey(gameFolder) + QLatin1Char('-') + name;
}

QString PlayerFolder::saveNoteFile() const
{
    return installFolder() + QStringLiteral("/enregistrement-en-cours.ini");
}

QString PlayerFolder::historyFolder() const
{
    return installFolder() + QStringLiteral("/historique");
}

QString PlayerFolder::lockFile(const QString &settingsFile)
{
    return root() + QStringLiteral("/verrous/") + pathKey(settingsFile) + QStringLiteral(".lock");
}

QString PlayerFolder::profilesFolder()
{
    return root() + QStringLiteral("/profils");
}

QString PlayerFolder::settingsFile()
{
    return root() + QStringLiteral("/tavrenox-config.ini");
}

bool PlayerFolder::make(const QString &folder, QString *reason)
{
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable())
        return true;
    QString why;
    // The order matters: mkpath is reached only when nothing exists under that name, and *reason
    // is written only on failure.
    if (info.exists() && !info.isDir())
        why = QStringLiteral("un fichier porte déjà ce nom");
    else if (info.isDir())
        why = QStringLiteral("le dossier est protégé en écriture");
    else if (!QDir().mkpath(folder))
        why = QStringLiteral("le dossier n'a pas pu être créé");
    else
        return true;
    if (reason)
        *reason = QStringLiteral("Le dossier « %1 » de l'éditeur n'est pas utilisable : %2.")
                      .arg(QDir::toNativeSeparators(shownPath(folder)), why);
    return false;
}

QString PlayerFolder::shownPath(const QString &path)
{
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    const QString shownHome = QStringLiteral("%USERPROFILE%");
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
    const QString shownHome = QStringLiteral("~");
#endif
    // With an empty home, the prefix tested below would be a bare "/", which starts every absolute
    // path on Linux.
    if (home.isEmpty() || home == QStringLiteral("/"))
        return path;
    if (clean.compare(home, cs) == 0)
        return shownHome;
    // The added slash keeps "/home/joueur2" from passing for a folder inside "/home/joueur", while
    // "/home/joueur/jeux" becomes "~/jeux".
    if (clean.startsWith(home + QLatin1Char('/'), cs))
        return shownHome + clean.mid(home.size());
    return path;
}
