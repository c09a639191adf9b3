#pragma once

#include <QFile>
#include <QString>

// Windows lets a program open a file without sharing it (a virus scanner
// looking into it, the game reading it): every other program's open then
// fails until it lets go, most often within a moment. Elsewhere a file is
// never held that way.
namespace HeldFile {

// How long an open keeps trying while another program holds the file.
#ifdef Q_OS_WIN
constexpr int RetryMs = 2000;
#else
constexpr int RetryMs = 0;
#endif

// Whether another program holds the file open without sharing it.
bool isHeldElsewhere(const QString &fileName);

// Opens the file for reading, trying again for up to RetryMs while another
// program holds it without sharing it. Fails at once for any other reason.
bool openForReading(QFile &file);

} // namespace HeldFile
