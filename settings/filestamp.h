#pragma once

#include <QByteArray>
#include <QString>

// What tells whether a file changed between two looks: which file stands
// under the name (a program that saves by renaming a new file over it puts
// another there), its size and its time. A write within one tick of the
// disk's clock keeps the time and maybe the size, so a save compares the
// bytes too (digest()).
class FileStamp
{
public:
    // How the file stands now; a missing one has a stamp of its own.
    static FileStamp look(const QString &fileName);

    // A digest of the bytes, SHA-1 as a save takes it of the bytes it read;
    // empty where the file cannot be read.
    static QByteArray digest(const QString &fileName);

    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    bool exists = false;
    quint64 volume = 0;
    quint64 index = 0;
    qint64 size = -1;
    qint64 modified = 0; // in milliseconds since the epoch
};
