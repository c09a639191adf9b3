#include "filereplacement.h"

#include <cerrno>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The file's name, a dot and six letters of both cases, that nothing
// beside it has at this moment.
QString freeNameBeside(const QString &file)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name;
    for (int tries = 0; tries < 100; ++tries) {
        name = file + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            break;
    }
    return name;
}

#ifdef Q_OS_LINUX
// Whether a program has the file open for writing: no read lease can be
// placed on such a file. Where no lease can be placed at all (a file of
// another user's, a network disk), none is taken to.
bool openForWriting(const QByteArray &fileName)
{
    const int handle = ::open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    // A program that opens the file for writing while the lease stands
    // breaks it, which the system tells by SIGIO, whose default ends the
    // editor: it is told by SIGURG instead, which by default is ignored.
    ::fcntl(handle, F_SETSIG, SIGURG);
    const bool writing = ::fcntl(handle, F_SETLEASE, F_RDLCK) != 0 && errno == EAGAIN;
    if (!writing)
        ::fcntl(handle, F_SETLEASE, F_UNLCK);
    ::close(handle);
    return writing;
}
#endif

#ifdef Q_OS_WIN
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}
#else
// A save by another user than the file's, the administrator's, leaves the
// file its owner's and group's, as which the game and the player's editor
// go on writing it. A user who may not give a file away keeps its group
// where that is one of his; else the new file stays his, as any new file.
void keepOwner(int handle, const struct stat &old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    const bool kept = ::fchown(handle, old.st_uid, old.st_gid) == 0
        || ::fchown(handle, uid_t(-1), old.st_gid) == 0;
    Q_UNUSED(kept)
}
#endif

} // namespace

FileReplacement::FileReplacement(const QString &fileName)
    : target(targetOf(fileName))
    , newFile(freeNameBeside(target))
{
}

FileReplacement::~FileReplacement()
{
    if (!inPlace)
        removeOwn(newFile);
}

QString FileReplacement::targetOf(const QString &fileName)
{
    // Links are followed to a depth at which the system gives up too.
    QFileInfo file(fileName);
    for (int depth = 128; --depth && file.isSymLink();)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? absolute(fileName) : absolute(file.filePath());
}

QString FileReplacement::leftover() const
{
    return newFile;
}

bool FileReplacement::refusedAsHeld() const
{
#ifdef Q_OS_WIN
    switch (systemFailure) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return failure == QFileDevice::RenameError;
    default:
        return false;
    }
#else
    // A program writing the file in place (replace() tells).
    return failure == QFileDevice::RenameError && systemFailure == ETXTBSY;
#endif
}

void FileReplacement::fail(QFileDevice::FileError error, int systemError)
{
    failure = error;
    systemFailure = systemError;
    failureText = qt_error_string(systemError);
}

void FileReplacement::fail(const QFileDevice &file)
{
    failure = file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
    systemFailure = 0;
    failureText = file.errorString();
}

// Removes the file under that name only where it is the one written here.
void FileReplacement::removeOwn(const QString &fileName)
{
    if (written != FileStamp() && FileStamp::look(fileName) == written)
        QFile::remove(fileName);
}

bool FileReplacement::write(const QByteArray &bytes)
{
    // As the system would let the administrator through, a file that the
    // player may not write is not replaced either.
    const QFileInfo old(target);
    if (old.exists() && !old.isWritable()) {
        fail(QFileDevice::WriteError, EACCES);
        return false;
    }
#ifdef Q_OS_LINUX
    // Unnamed until whole: a kill while it is written leaves nothing.
    struct stat status;
    const bool exists = ::stat(QFile::encodeName(target).constData(), &status) == 0;
    const int handle = ::open(QFile::encodeName(old.path()).constData(),
                              O_TMPFILE | O_WRONLY | O_CLOEXEC, exists ? 0600 : 0666);
    if (handle < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return writeNamed(bytes);
        fail(QFileDevice::OpenError, errno);
        return false;
    }
    QFile file;
    file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (exists)
        keepOwner(handle, status);
    if (exists && ::fchmod(handle, status.st_mode & 07777) != 0) {
        fail(QFileDevice::PermissionsError, errno);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        fail(file);
        return false;
    }
    if (::fsync(handle) != 0) {
        fail(errno == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError, errno);
        return false;
    }
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(handle);
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, QFile::encodeName(newFile).constData(),
                 AT_SYMLINK_FOLLOW)
        != 0) {
        if (errno == ENOENT) // no /proc
            return writeNamed(bytes);
        fail(QFileDevice::OpenError, errno);
        return false;
    }
    written = FileStamp::look(newFile);
    return true;
#else
    return writeNamed(bytes);
#endif
}

// The new file under its name from the start: a kill while it is written
// leaves it part written, which the save's note tells.
bool FileReplacement::writeNamed(const QByteArray &bytes)
{
    QFile file(newFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        fail(file);
        return false;
    }
    const QFileInfo old(target);
    if ((old.exists() && !file.setPermissions(old.permissions()))
        || file.write(bytes) != bytes.size() || !syncAndName(file)) {
        if (failure == QFileDevice::NoError)
            fail(file);
        file.close();
        QFile::remove(newFile);
        return false;
    }
    written = FileStamp::look(newFile);
    return true;
}

// Writes the new file to the disk, and gives it the old file's owner and
// group, on Windows its hidden, system and archive attributes, which the
// rename keeps.
bool FileReplacement::syncAndName(QFileDevice &file)
{
#ifdef Q_OS_WIN
    file.close();
    const std::wstring name = native(newFile);
    const HANDLE handle
        = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
        fail(QFileDevice::WriteError, int(GetLastError()));
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        return false;
    }
    CloseHandle(handle);
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD old = GetFileAttributesW(native(target).c_str());
    const DWORD now = GetFileAttributesW(name.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && now != INVALID_FILE_ATTRIBUTES && (old & kept) != 0
        && (now & kept) != (old & kept))
        SetFileAttributesW(name.c_str(), (now & ~kept) | (old & kept));
    return true;
#else
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        keepOwner(file.handle(), old);
    if (::fsync(file.handle()) != 0) {
        fail(errno == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError, errno);
        return false;
    }
    return true;
#endif
}

FileReplacement::Outcome FileReplacement::replace(bool existed, const Check &unchanged)
{
#ifdef Q_OS_WIN
    // Windows exchanges no names, and its replacement that keeps the old
    // file (ReplaceFileW) takes two steps with no file under the name in
    // between: one rename, checked by the last look alone.
    Q_UNUSED(unchanged)
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (existed ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(native(newFile).c_str(), native(target).c_str(), flags)) {
        inPlace = true;
        return Outcome::Replaced;
    }
    const DWORD error = GetLastError();
    if (!existed && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return Outcome::Changed;
    fail(QFileDevice::RenameError, int(error));
    return Outcome::Failed;
#else
    const QByteArray from = QFile::encodeName(newFile);
    const QByteArray to = QFile::encodeName(target);
#ifdef Q_OS_LINUX
    // A program that writes the file in place (the game's C runtime empties
    // it, then writes it) would go on writing the old file once that is out
    // of place, and lose what it writes after: as Windows does, the file is
    // taken as held until the program closes it.
    if (existed && openForWriting(to)) {
        fail(QFileDevice::RenameError, ETXTBSY);
        return Outcome::Failed;
    }
    const bool exchanged = existed
        ? ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0
        : ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
    if (exchanged) {
        inPlace = true;
        if (!existed)
            return Outcome::Replaced;
        if (unchanged(newFile)) {
            ::unlink(from.constData());
            return Outcome::Replaced;
        }
        // Another program's file goes back, the new one to its own name.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE)
            != 0) {
            fail(QFileDevice::RenameError, errno);
            return Outcome::Failed;
        }
        inPlace = false;
        return Outcome::Changed;
    }
    // A file came where there was none, or the old one went.
    if ((!existed && errno == EEXIST) || (existed && errno == ENOENT))
        return Outcome::Changed;
    // A file system that cannot do either gets a plain rename.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        fail(QFileDevice::RenameError, errno);
        return Outcome::Failed;
    }
#else
    Q_UNUSED(existed)
    Q_UNUSED(unchanged)
#endif
    if (std::rename(from.constData(), to.constData()) != 0) {
        fail(QFileDevice::RenameError, errno);
        return Outcome::Failed;
    }
    inPlace = true;
    return Outcome::Replaced;
#endif
}
