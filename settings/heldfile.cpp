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

namespace {

// Whether the failed open was refused because another program held the
// file at that moment, or holds it now. Programs that take turns at the
// file (editors saving side by side) may let go and hold it again between
// two looks, so the failure's own words are looked at first.
bool refusedAsHeld(const QFile &file)
{
#ifdef Q_OS_WIN
    return file.errorString() == qt_error_string(ERROR_SHARING_VIOLATION)
        || isHeldElsewhere(file.fileName());
#else
    Q_UNUSED(file);
    return false;
#endif
}

} // namespace

bool openForReading(QFile &file)
{
    const QDeadlineTimer deadline(RetryMs);
    while (!file.open(QIODevice::ReadOnly)) {
        if (deadline.hasExpired() || !refusedAsHeld(file))
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace HeldFile
