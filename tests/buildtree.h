#pragma once

// What the build made for the tests, found from the test program's own
// folder: the build tree names it relative to that folder, so that it is
// found wherever the tree lies, also by a Windows build run under Wine,
// which sees the tree at another path.

#include <QCoreApplication>
#include <QDir>
#include <QString>

// A path given relative to the folder of the test programs.
inline QString buildTreePath(const char *relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(relative));
}
