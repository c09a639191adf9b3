/*
 * Looks for a directory named by `dataFolder` to tell which folder holds the game, and words the
 * warning for a folder without it.
 */
#include "gamelocation.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char dataFolder[] = "data";

} // namespace

namespace GameLocation {

bool holdsGame(const QString &folder)
{
    // A plain file of that name does not count; a link to a folder does.
    return QFileInfo(QDir(folder).filePath(QLatin1String(dataFolder))).isDir();
}

QString choose(const QString &workingDirectory, const QString &programFolder)
{
    // The program's folder is taken only when it alone holds the game: where both do, the working
    // directory stays.
    if (!holdsGame(workingDirectory) && holdsGame(programFolder))
        return programFolder;
    return workingDirectory;
}

QString missingGameWarning(const QString &folder)
{
    return QStringLiteral("Le dossier « %1 » du jeu est introuvable dans « %2 » : les réglages "
                          "affichés sont ceux par défaut. Lancez l'éditeur depuis le dossier du "
                          "jeu.")
        .arg(QLatin1String(dataFolder), QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace GameLocation
