#pragma once

#include <memory>

#include <QString>

class QLockFile;

// The lock that the editors of one player take around a save of a settings
// file, from reading it again to putting the new file in place, so that two
// of them never interleave their saves and each one's merge sees the
// other's last save. It lives in the player's folder (PlayerFolder), keyed
// by the settings file's full path. A lock left by an editor that died is
// taken over. The lock goes with the object.
class SaveLock
{
public:
    // How long a save waits for another editor's save: that one takes a
    // moment, seconds at most where Windows holds the file.
    static constexpr int WaitMs = 10000;

    enum class Outcome {
        Locked,
        Busy, // another editor kept it for the whole wait
        NoFolder, // the player's folder cannot hold it; reason() says why
    };

    explicit SaveLock(const QString &settingsFile);
    ~SaveLock();
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

    Outcome lock(int waitMs = WaitMs);
    QString reason() const { return why; }

private:
    std::unique_ptr<QLockFile> file;
    QString why;
};
