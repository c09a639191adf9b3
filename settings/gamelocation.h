#pragma once

#include <QString>

// Where the editor finds the game and the settings file the game reads:
// every path it opens is relative to its working directory, which has to be
// the game's folder, the one that holds the game's program.
namespace GameLocation {

// The game's program, in its folder.
inline constexpr char gameFile[] = "tavrenox.exe";

// The program's name, as the window's title and the report give it.
inline constexpr char programName[] = "Réglages de Tavrenox";

// The window's title: the program's name, followed by the game folder's
// name where that is not the game's own ("Tavrenox"), so that a player who
// has two installs open tells their editors apart.
QString windowTitle(const QString &folder);

// Whether the folder holds the game's program.
bool holdsGame(const QString &folder);

// The folder to work in: the working directory where it holds the game,
// else the program's own folder where that one does (a shortcut that names
// no folder to start in), else the working directory all the same.
QString choose(const QString &workingDirectory, const QString &programFolder);

// What the window says when the folder it works in does not hold the game.
QString missingGameWarning(const QString &folder);

// Windows gives an old program that cannot write into a protected folder
// (the game, under "Program Files") a copy of the file of its own, in the
// player's local application data folder, and from then on shows it that
// copy in place of the file. The copy of the game's settings file, for the
// game's folder: the folder's path, without its drive letter, under
// "VirtualStore" of that folder.
QString virtualStoreCopy(const QString &gameFolder, const QString &localAppData);

// The settings file the game reads, which the editor reads and saves: the
// copy Windows keeps where there is one (localAppData empty: none), else
// "data/config.ini" of the working directory.
QString settingsFile(const QString &gameFolder, const QString &localAppData);

// The player's local application data folder, on Windows; empty elsewhere
// and where the system names none.
QString localAppData();

// What the window says when it edits the copy Windows keeps.
QString virtualStoreNote(const QString &copy);

// Whether the folder refuses a new file, as a protected one does to a
// program that is not run as administrator.
bool refusesNewFiles(const QString &folder);

// What a refused save adds when the game's folder is protected.
QString protectedFolderAdvice();

} // namespace GameLocation
