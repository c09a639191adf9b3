#pragma once

// Another program that holds a file open without sharing it, as a virus
// scanner or the game may on Windows: every other open of the file fails
// with a sharing violation until it lets go. Windows only.

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <atomic>
#include <chrono>
#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <windows.h>
// Words of the tests, not the 16-bit pointer kinds.
#undef near
#undef far

class FileHolder
{
public:
    // Shares the file with nobody, or only with readers as a program that
    // reads it and lets others read it too.
    explicit FileHolder(const QString &fileName, DWORD sharing = 0)
    {
        const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
        handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ, sharing,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~FileHolder()
    {
        if (letter.joinable())
            letter.join();
        letGo();
    }
    FileHolder(const FileHolder &) = delete;
    FileHolder &operator=(const FileHolder &) = delete;

    bool isHolding() const { return handle != INVALID_HANDLE_VALUE; }

    // Lets go of the file that long from now, while the caller waits on it.
    void letGoAfter(std::chrono::milliseconds delay)
    {
        letter = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            letGo();
        });
    }

private:
    void letGo()
    {
        const HANDLE held = handle.exchange(INVALID_HANDLE_VALUE);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
    }

    std::atomic<HANDLE> handle;
    std::thread letter;
};

#endif
