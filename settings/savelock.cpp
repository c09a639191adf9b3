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
        QThread::msleep(pollMs);
    }
    why = QStringLiteral("Le verrou « %1 » de l'éditeur n'a pas pu être pris.")
              .arg(QDir::toNativeSeparators(PlayerFolder::shownPath(file->fileName())));
    return Outcome::NoFolder;
}
