#include "savelock.h"

#include <algorithm>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "playerfolder.h"

namespace {

constexpr int tryMs = 100;
// A live editor writes the lock's content the moment it makes it.
constexpr qint64 tornLockMs = 1000;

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
        if (file->tryLock(int(std::min<qint64>(deadline.remainingTime(), tryMs))))
            return Outcome::Locked;
        if (file->error() != QLockFile::LockFailedError)
            break;
        // An editor killed as it made the lock left it empty, which the
        // toolkit takes for a live one until it is old.
        qint64 pid;
        QString host;
        QString application;
        if (!file->getLockInfo(&pid, &host, &application)
            && QFileInfo(file->fileName()).lastModified().msecsTo(QDateTime::currentDateTime())
                > tornLockMs)
            file->removeStaleLockFile();
        if (deadline.hasExpired())
            return Outcome::Busy;
    }
    why = QStringLiteral("Le verrou « %1 » de l'éditeur n'a pas pu être pris.")
              .arg(QDir::toNativeSeparators(PlayerFolder::shownPath(file->fileName())));
    return Outcome::NoFolder;
}
