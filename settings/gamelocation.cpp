/*
 * Settles which folder the editor works in and which settings file it opens there, and words the
 * French messages about both. choose picks the folder by asking holdsGame; settingsFile then
 * prefers the copy whose path virtualStoreCopy builds, and otherwise gives a path relative to the
 * working directory, so the chosen folder has to be the current one by the time that path is
 * opened. No state is kept between calls.
 */
#include "gamelocation.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "config.h"

namespace GameLocation {

QString windowTitle(const QString &folder)
{
    // Made absolute first, since "." would otherwise be the name shown; a root such as "/" still
    // has an empty name and gets the plain title.
    const QString name = QFileInfo(QDir(folder).absolutePath()).fileName();
    const QString program = QString::fromUtf8(programName);
    if (name.isEmpty() || name.compare(QLatin1String("Tavrenox"), Qt::CaseInsensitive) == 0)
        return program;
    return program + QStringLiteral(" — ") + name;
}

bool holdsGame(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QLatin1String(gameFile))).isFile();
}

QString choose(const QString &workingDirectory, const QString &programFolder)
{
    if (!holdsGame(workingDirectory) && holdsGame(programFolder))
        return programFolder;
    return workingDirectory;
}

QString missingGameWarning(const QString &folder)
{
    // Both values go into one arg call, so a folder whose own name contains "%1" is not filled in
    // again.
    return QStringLiteral("Le jeu « %1 » est introuvable dans « %2 » : les réglages affichés sont "
                          "ceux de ce dossier, que le jeu ne lira peut-être pas. Lancez l'éditeur "
                          "depuis le dossier du jeu.")
        .arg(QLatin1String(gameFile), QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

namespace {

bool startsWithDrive(const QString &path)
{
    return path.size() >= 2 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':');
}

} // namespace

QString virtualStoreCopy(const QString &gameFolder, const QString &localAppData)
{
    QString path = QDir::fromNativeSeparators(gameFolder);
    // A path with a drive letter stays as it is: off Windows, Qt takes "C:/Jeux" for a relative
    // path and would put the current folder before it.
    if (!startsWithDrive(path))
        path = QDir(path).absolutePath();
    if (startsWithDrive(path))
        path.remove(0, 2);
    // "C:/Jeux/Tavrenox" is "/Jeux/Tavrenox" by now and ends as "Jeux/Tavrenox", which gives
    // "VirtualStore/Jeux/Tavrenox/" and the settings file's relative path.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QDir(localAppData)
        .filePath(QStringLiteral("VirtualStore/") + path + QLatin1Char('/')
                  + QLatin1String(Config::FileName));
}

QString settingsFile(const QString &gameFolder, const QString &localAppData)
{
    // QDir takes an empty path for the current folder, so without this test the copy would be
    // looked for under the working directory.
    if (!localAppData.isEmpty()) {
        const QString copy = virtualStoreCopy(gameFolder, localAppData);
        if (QFileInfo::exists(copy))
            return copy;
    }
    return QLatin1String(Config::FileName);
}

QString localAppData()
{
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
#else
    return QString();
#endif
}

QString virtualStoreNote(const QString &copy)
{
    return QStringLiteral("Les réglages sont lus et enregistrés dans la copie que Windows garde "
                          "pour votre compte, et que le jeu lit à la place de « %1 » : « %2 ».")
        .arg(QDir::toNativeSeparators(QLatin1String(Config::FileName)),
             QDir::toNativeSeparators(copy));
}

bool refusesNewFiles(const QString &folder)
{
    // Only trying tells: Windows keeps the rights in lists that Qt does not
    // read. The file goes at once.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tavrenox-XXXXXX.tmp")));
    // A folder that does not exist answers false without a try.
    return QFileInfo(folder).isDir() && !probe.open();
}

QString protectedFolderAdvice()
{
    return QStringLiteral("Le dossier du jeu est protégé par Windows, comme tout dossier de "
                          "« Program Files » : lancez l'éditeur en tant qu'administrateur (clic "
                          "droit, « Exécuter en tant qu'administrateur »), ou installez le jeu "
                          "hors de « Program Files ».");
}

} // namespace GameLocation
