/*
 * Builds a file's stamp from metadata alone, leaving defaults in fields it cannot fill, and
 * separately a digest from reading all the bytes.
 */
#include "filestamp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

FileStamp FileStamp::look(const QString &fileName)
{
    FileStamp stamp;
    const QFileInfo info(fileName);
    // A link whose target is gone counts as missing too. Missing files share the default stamp,
    // size -1, so two such looks compare equal.
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
#ifdef Q_OS_WIN
    // No access to the bytes is asked, so a program that holds the file
    // without sharing it does not refuse this.
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    const HANDLE handle
        = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Where the open fails, volume and index stay 0 and the stamp rests on size and time.
    if (handle != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION file;
        if (GetFileInformationByHandle(handle, &file)) {
            stamp.volume = file.dwVolumeSerialNumber;
            stamp.index = (quint64(file.nFileIndexHigh) << 32) | file.nFileIndexLow;
        }
        CloseHandle(handle);
    }
#else
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) == 0) {
        stamp.volume = quint64(status.st_dev);
        stamp.index = quint64(status.st_ino);
    }
#endif
    return stamp;
}

QByteArray FileStamp::digest(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The end of the data and a failed read can look alike, so the file's error is asked too; an
    // empty file still gives a full 20-byte digest, unlike a failure.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QByteArray();
    return hash.result();
}

bool FileStamp::operator==(const FileStamp &other) const
{
    return exists == other.exists && volume == other.volume && index == other.index
        && size == other.size && modified == other.modified;
}
