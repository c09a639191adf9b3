#pragma once

#include <QString>

// The editor keeps its own files in the player's local application data
// folder ("%LOCALAPPDATA%\Tavrenox\tavrenox-config" on Windows,
// "~/.local/share/Tavrenox/tavrenox-config" on Linux), never in the game's
// folder, which players copy and back up and which a protected install
// refuses to write. What belongs to one install of the game (the note a save
// leaves while it commits, the history of its settings file) lives in a
// folder of that install's own; the locks of saves, the player's profiles and
// the editor's own settings beside them. This class is the one place that
// knows that layout: everything else asks it for a path.
class PlayerFolder
{
public:
    // The folder of the install whose game folder is given, the working
    // directory by default.
    explicit PlayerFolder(const QString &gameFolder = QStringLiteral("."));

    // The local application data folder, from the application's
    // organisation and name.
    static QString root();

    // The install's own folder: the game folder's name behind a short hash
    // of its full path ("3f9a1c2e-Tavrenox"), so that two installs never mix
    // and a player can still tell them apart.
    QString installFolder() const;

    // The note of a save under way: which file it is committing, and when.
    QString saveNoteFile() const;
    // The history of the install's settings file: one copy per file.
    QString historyFolder() const;

    // The lock that editors of the same player take while they save the
    // settings file, keyed by the file's full path, so that two installs
    // sharing one file through a link still take turns.
    static QString lockFile(const QString &settingsFile);
    static QString profilesFolder();
    // The editor's own settings, an INI file for QSettings.
    static QString settingsFile();

    // Makes the folder and its parents. Where it cannot, returns false and
    // says why in French in *reason.
    static bool make(const QString &folder, QString *reason = nullptr);

    // A path as shown to the player: the user's home folder is written
    // "%USERPROFILE%" on Windows and "~" elsewhere, so that a report pasted
    // on a forum does not carry the player's user name.
    static QString shownPath(const QString &path);

    // The short hash of a path that names its folder or lock: the path is
    // made absolute and canonical where it exists, and case-folded on
    // Windows, where names do not tell case.
    static QString pathKey(const QString &path);

private:
    QString gameFolder;
};
