#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A save writes the new settings file beside the old one under a name of
// its own, and the two then trade places (FileReplacement). A save killed
// in between leaves a file behind under that name: its new file, whole or
// part written, or the old file it replaced, or, in the instant before its
// check, another program's. So that the editor removes only what it made or
// what it knows it replaced, each save leaves a note in the player's folder
// of the install (PlayerFolder::saveNoteFile) while it puts the file in
// place: the name it may leave a file under, the bytes it writes, a digest
// of the file it replaces and when it began. It clears the note once done.
// A note found later (at the next start, or by the next save) is that of a
// killed save. A regular file under that name, no larger than a settings
// file, that holds the start of the new bytes and whose times lie within
// that save's moments, or that holds the bytes the save replaced, is
// removed, then the note; any other stays. Where the settings file is
// missing, the file takes its place again, unless it is the new one part
// written.
// Without a note nothing is removed, whatever lies beside the file.
// The caller holds the save's lock (SaveLock) of the settings file.
class SaveNote
{
public:
    // More than any settings file the editor writes.
    static constexpr qint64 LargestLeftover = 4096;
    // A save's moments: from its note to its last try, retries included,
    // and the coarsest clock of a disk (FAT counts two seconds).
    static constexpr qint64 EarliestMs = -2000;
    static constexpr qint64 LatestMs = 30000;

    // The note of the install whose game folder is the working directory.
    SaveNote();
    explicit SaveNote(const QString &noteFile);

    // Notes that a save of the settings file puts the new bytes in place
    // now, through a file of the name given, over a file of that digest
    // (SHA-1; empty where there was none). False where the note cannot be
    // written: the save then goes on without it.
    bool begin(const QString &settingsFile, const QString &leftover,
               const QByteArray &replacedDigest, const QByteArray &newBytes,
               const QDateTime &now = QDateTime::currentDateTimeUtc());
    void clear();

    // Removes what a killed save of that settings file left, puts the file
    // back where it went missing, and removes the note; a note of another
    // file is left alone. Returns how many files went.
    int removeLeftovers(const QString &settingsFile) const;

    // At start: the same, unless a save of the file is under way in another
    // editor, whose note it is.
    static int removeLeftoversAtStart(const QString &settingsFile);

private:
    QString noteFile;
};
