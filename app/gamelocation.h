#pragma once

#include <QString>

// Where the editor finds the game: every path it opens is relative to its
// working directory, which has to be the game's folder, the one that holds
// "data".
namespace GameLocation {

// Whether the folder holds the game's "data" folder.
bool holdsGame(const QString &folder);

// The folder to work in: the working directory where it holds the game,
// else the program's own folder where that one does (a shortcut that names
// no folder to start in), else the working directory all the same.
QString choose(const QString &workingDirectory, const QString &programFolder);

// What the window says when the folder it works in does not hold the game.
QString missingGameWarning(const QString &folder);

} // namespace GameLocation
