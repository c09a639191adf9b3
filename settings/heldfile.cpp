#include "heldfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace HeldFile {

bool isHeldElsewhere(const QString &fileName)
{
#ifdef Q_OS_WIN
    // Qt's error codes do not tell a sharing violation from a refusal, so
    // the file is opened once more by hand, sharing everything.
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
#else
    Q_UNUSED(fileName);
    return false;
#endif
}

bool openForReading(QFile &file)
{
    const QDeadlineTimer deadline(RetryMs);
    while (!file.open(QIODevice::ReadOnly)) {
        if (deadline.hasExpired())
            return false;
        // The other program may have let go just now.
        if (!isHeldElsewhere(file.fileName()))
            return file.open(QIODevice::ReadOnly);
        QThread::msleep(20);
    }
    return true;
}

} // namespace HeldFile
