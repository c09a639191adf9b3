#pragma once

#include <optional>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Every test program keeps the editor's own files (the notes of saves, their
// locks, the profiles) in a player's folder of its own, shared with the
// helper programs it starts (which inherit its environment) and with nobody
// else: not the player's real folder, nor the folder of another test program
// or checkout running at the same time. Included once per program, it takes
// effect before main(), before anything asks QStandardPaths.
namespace PlayerFolderTest {

// Set by the first program; the helpers it starts find their folder by it.
inline constexpr char folderVariable[] = "TAVRENOX_TEST_PLAYER_FOLDER";

class Isolation
{
public:
    Isolation()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tavrenox"));
        QByteArray folder = qgetenv(folderVariable);
        const bool own = folder.isEmpty();
        if (own) {
            temporary.emplace();
            folder = QFile::encodeName(temporary->path());
            qputenv(folderVariable, folder);
        }
#ifdef Q_OS_WIN
        // Windows names the local application data folder with no variable:
        // the application's name, after the folder's, keeps this run apart.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("tavrenox-config-")
                                             + QDir(QFile::decodeName(folder)).dirName());
        if (own)
            madeByWindows = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#else
        // Test mode would name a folder under the home shared by every run.
        qputenv("XDG_DATA_HOME", folder);
        QCoreApplication::setApplicationName(QStringLiteral("tavrenox-config"));
#endif
    }
    ~Isolation()
    {
        if (!madeByWindows.isEmpty())
            QDir(madeByWindows).removeRecursively();
    }
    Isolation(const Isolation &) = delete;
    Isolation &operator=(const Isolation &) = delete;

private:
    std::optional<QTemporaryDir> temporary;
    QString madeByWindows;
};

inline const Isolation isolation;

} // namespace PlayerFolderTest
