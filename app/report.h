#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QScreen;

// The text a player pastes when asking for help: the program's and the
// toolkit's versions, the system and the screen, the game folder and the
// settings file the editor edits (its size, its text form and its content),
// what the window warned of at start and how the last save went. Nothing of
// it is ever sent anywhere; the player copies it. The player's user name is
// left out of every path: the home folder shows as "%USERPROFILE%" or "~".
class Report
{
public:
    // How the last save went, if there was one since the window opened.
    struct Save
    {
        bool tried = false;
        bool saved = false;
        QString reason; // why it was refused, or what it took from another program
        QDateTime when;
    };

    // What the window knows of the session.
    struct Session
    {
        QString gameFolder;
        QString settingsFile; // as the record names it: relative to the game folder, or full
        bool virtualStore = false; // the copy Windows keeps of the file for the player
        QStringList startWarnings;
        Save lastSave;
    };

    // At most this many bytes of the settings file are shown.
    static constexpr qint64 shownBytes = 16 * 1024;

    // The report of the session, the screen being the window's.
    static QString text(const Session &session, const QScreen *screen);

    // The text with the player's home folder written as PlayerFolder shows it.
    static QString withoutHome(const QString &text);
};
