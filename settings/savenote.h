#pragma once

#include <QDateTime>
#include <QString>

// A save writes the new settings file beside the old one (QSaveFile), under
// the file's name, a dot and six random letters ("config.ini.exqNvl"), and
// renames it over the old one once it is whole. A save killed in between
// leaves that file behind. So that the editor removes only what it made,
// each save leaves a note in the player's folder of the install
// (PlayerFolder::saveNoteFile) while it commits: which file it writes and
// when it began. It clears the note once done. A note found later (at the
// next start, or by the next save) is that of a killed save: only files
// named as that save names them, regular and no larger than a settings
// file, whose times lie within that save's moments, are removed, then the
// note. Without a note nothing is removed, whatever lies beside the file.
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

    // Notes that a save of the settings file begins now. False where the
    // note cannot be written: the save then goes on without it.
    bool begin(const QString &settingsFile, const QDateTime &now = QDateTime::currentDateTimeUtc());
    void clear();

    // Removes what a killed save of that settings file left, and its note;
    // a note of another file is left alone. Returns how many files went.
    int removeLeftovers(const QString &settingsFile) const;

    // At start: the same, unless a save of the file is under way in another
    // editor, whose note it is.
    static int removeLeftoversAtStart(const QString &settingsFile);

    // The file that QSaveFile writes in the end: the target of a link.
    static QString committedFile(const QString &settingsFile);

private:
    QString noteFile;
};
