#include "savenote.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "playerfolder.h"
#include "savelock.h"

namespace {

constexpr int randomLetters = 6;

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether the name is one QSaveFile gives a new file of the settings file:
// its name, a dot and six letters.
bool isSaveFileName(const QString &fileName, const QString &settingsName)
{
    const QString start = settingsName + QLatin1Char('.');
    if (fileName.size() != start.size() + randomLetters || !fileName.startsWith(start))
        return false;
    const QStringView letters = QStringView(fileName).mid(start.size());
    return std::all_of(letters.begin(), letters.end(), isAsciiLetter);
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The note's lines: the settings file, the file committed, the start in
// milliseconds since the epoch.
const QByteArray settingsKey = "fichier=";
const QByteArray committedKey = "cible=";
const QByteArray beginKey = "debut=";

struct Note
{
    QString settingsFile;
    QString committedFile;
    QDateTime begin;
};

// A note cut short (the save killed as it wrote it) reads as none.
bool readNote(const QString &noteFile, Note *note)
{
    QFile file(noteFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return false;
    bool beginRead = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(settingsKey))
            note->settingsFile = QString::fromUtf8(line.mid(settingsKey.size()));
        else if (line.startsWith(committedKey))
            note->committedFile = QString::fromUtf8(line.mid(committedKey.size()));
        else if (line.startsWith(beginKey))
            note->begin = QDateTime::fromMSecsSinceEpoch(
                line.mid(beginKey.size()).toLongLong(&beginRead), Qt::UTC);
    }
    return beginRead && !note->settingsFile.isEmpty() && !note->committedFile.isEmpty();
}

bool withinSave(const QDateTime &time, const QDateTime &begin)
{
    const qint64 offset = begin.msecsTo(time);
    return offset >= SaveNote::EarliestMs && offset <= SaveNote::LatestMs;
}

} // namespace

SaveNote::SaveNote()
    : SaveNote(PlayerFolder().saveNoteFile())
{
}

SaveNote::SaveNote(const QString &noteFile)
    : noteFile(noteFile)
{
}

QString SaveNote::committedFile(const QString &settingsFile)
{
    // As QSaveFile follows links, to a depth it gives up at.
    QFileInfo file(settingsFile);
    for (int depth = 128; --depth && file.isSymLink();)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? absolute(settingsFile) : absolute(file.filePath());
}

bool SaveNote::begin(const QString &settingsFile, const QDateTime &now)
{
    if (!PlayerFolder::make(QFileInfo(noteFile).path()))
        return false;
    const QByteArray text = settingsKey + absolute(settingsFile).toUtf8() + '\n' + committedKey
        + committedFile(settingsFile).toUtf8() + '\n' + beginKey
        + QByteArray::number(now.toMSecsSinceEpoch()) + '\n';
    QFile file(noteFile);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()
        && file.flush();
}

void SaveNote::clear()
{
    QFile::remove(noteFile);
}

int SaveNote::removeLeftovers(const QString &settingsFile) const
{
    Note note;
    if (!readNote(noteFile, &note)) {
        // A torn note names nothing for sure; a missing one nothing at all.
        QFile::remove(noteFile);
        return 0;
    }
    if (note.settingsFile != absolute(settingsFile))
        return 0;
    const QFileInfo committed(note.committedFile);
    int removed = 0;
    const QFileInfoList neighbours = committed.dir().entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &neighbour : neighbours) {
        const QDateTime born = neighbour.birthTime();
        if (isSaveFileName(neighbour.fileName(), committed.fileName()) && neighbour.isFile()
            && !neighbour.isSymLink() && neighbour.size() <= LargestLeftover
            && withinSave(neighbour.lastModified(), note.begin)
            && (!born.isValid() || withinSave(born, note.begin))
            && QFile::remove(neighbour.filePath()))
            ++removed;
    }
    QFile::remove(noteFile);
    return removed;
}

int SaveNote::removeLeftoversAtStart(const QString &settingsFile)
{
    SaveNote note;
    if (!QFileInfo::exists(note.noteFile))
        return 0;
    SaveLock lock(settingsFile);
    if (lock.lock(0) != SaveLock::Outcome::Locked)
        return 0;
    return note.removeLeftovers(settingsFile);
}
