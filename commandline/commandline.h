#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "profiles/profile.h"

// The editor without its window, for a script: applies a profile or a code
// to a game folder's settings file through the same save as the window's,
// exports the settings as a profile, prints a profile's code, or lists what
// the game would not take in a file. Everything it says is in French; its
// exit code tells a script what happened.
class CommandLine
{
public:
    enum ExitCode {
        Done = 0,
        Refused = 1, // the profile, code or file is unreadable or refused: nothing written
        NotSaved = 2, // the settings file or the profile could not be written: nothing lost
        UsageError = 64, // the options make no command
    };

    // Writes a line to the output, or to the error output.
    using Print = std::function<void(bool error, const QString &line)>;

    explicit CommandLine(Print print);

    // Whether the program's arguments ask for the command line rather than
    // the window: an option of two dashes, or one of its own short ones. The
    // toolkit's own options ("-style") still go to the window.
    static bool isFor(int argc, char **argv);

    // Runs the command of the arguments, the program's name first.
    int run(const QStringList &arguments);

private:
    int usageError(const QString &what);
    int apply(const Profile &profile, const std::optional<ProfileParts::Parts> &parts);
    int exportTo(const QString &file, ProfileParts::Parts parts);
    int printCode(const QString &file, const std::optional<ProfileParts::Parts> &parts);
    int verify(const QString &file);
    bool chooseGameFolder(const QString &named);
    QString settingsFile() const;
    void say(const QString &line) { print(false, line); }
    void complain(const QString &line) { print(true, line); }

    Print print;
};
