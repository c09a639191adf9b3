/*
 * Prints lines of text on the program's output or error channel. On Windows the constructor first
 * gives each channel a usable handle, joining the parent's console where one is missing, so it
 * must run before the first line. Printing looks the handle up anew for each line and drops the
 * line when there is none; elsewhere it goes through the C streams.
 */
#include "console.h"

#include <cstdio>

#include <QByteArray>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

HANDLE handleOf(Console::Channel channel)
{
    return GetStdHandle(channel == Console::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isOpen(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE;
}

} // namespace
#endif

Console::Console()
{
#ifdef Q_OS_WIN
    // A script that redirects the output gives the handles; a console
    // started the program otherwise, which it joins.
    if (isOpen(handleOf(Output)) && isOpen(handleOf(Error)))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // CONOUT$ names the attached console's screen, even when a standard handle points elsewhere.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    // Only a channel without a handle gets the console: with the output sent to a file, errors
    // alone go to the screen.
    if (!isOpen(handleOf(Output)))
        SetStdHandle(STD_OUTPUT_HANDLE, console);
    if (!isOpen(handleOf(Error)))
        SetStdHandle(STD_ERROR_HANDLE, console);
#endif
}

void Console::print(Channel channel, const QString &text) const
{
    const QString line = text + QLatin1Char('\n');
#ifdef Q_OS_WIN
    const HANDLE handle = handleOf(channel);
    if (!isOpen(handle))
        return;
    DWORD done = 0;
    DWORD mode = 0;
    // Succeeds only for a console, which then takes UTF-16; files and pipes fall through to UTF-8
    // bytes.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(line.utf16()), DWORD(line.size()),
                      &done, nullptr);
        return;
    }
    // A file or a pipe gets Windows' line ends.
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &done, nullptr);
#else
    const QByteArray bytes = line.toUtf8();
    std::FILE *stream = channel == Output ? stdout : stderr;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
#endif
}
