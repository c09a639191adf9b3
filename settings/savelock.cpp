#include "savelock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include "playerfolder.h"

namespace {

constexpr int pollMs = 2;
// A live editor writes the lock's content the moment it makes it.
constexpr qint64 tornLockMs = 1000;

// Whether the lock is one that an editor killed as it made it left empty,
// and long enough ago. The toolkit takes such a lock for a live one until
// it is old.
bool isTorn(const QLockFile &file)
{
    qint64 pid;
    QString host;
    QString application;
    return !file.getLockInfo(&pid, &host, &application)
        && QFileInfo(file.fileName()).lastModified().msecsTo(QDateTime::currentDateTime())
        > tornLockMs;
}

// Removes a torn lock. Two editors that find it at the same instant must
// not both take it over: the second would remove the lock that the first
// has just made in its place. So the removal goes under the guard that the
// toolkit takes for its own removal of a stale lock (the lock's name with
// ".rmlock"), and the lock is looked at again there.
void removeTornLock(QLockFile &file)
{
    QLockFile guard(file.fileName() + QStringLiteral(".rmlock"));
    // The guard is held for a moment: one that old was left by an editor
    // killed while it held it.
    guard.setStaleLockTime(int(tornLockMs));
    if (guard.tryLock(0) && isTorn(file))
        file.removeStaleLockFile();
}

} // namespace

SaveLock::SaveLock(const QString &settingsFile)
    : file(std::make_unique<QLockFile>(PlayerFolder::lockFile(settingsFile)))
{
}

SaveLock::~SaveLock() = default;

SaveLock::Outcome SaveLock::lock(int waitMs)
{
    if (!PlayerFolder::make(QFileInfo(file->fileName()).path(), &why))
        return Outcome::NoFolder;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // The toolkit's own wait sleeps a tenth of a second at a time, much
        // longer than the other editor's save.
        if (file->tryLock(0))
            return Outcome::Locked;
        if (file->error() != QLockFile::LockFailedError)
            break;
        if (isTorn(*file))
            removeTornLock(*file);
        if (deadline.hasExpired())
            return Outcome::Busy;
        QThread::msleep(pollMs);
    }
    why = QStringLiteral("Le verrou « %1 » de l'éditeur n'a pas pu être pris.")
              .arg(QDir::toNativeSeparators(PlayerFolder::shownPath(file->fileName())));
    return Outcome::NoFolder;
}
