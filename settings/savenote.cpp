#include "savenote.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "filereplacement.h"
#include "playerfolder.h"
#include "savelock.h"

namespace {

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The note's lines: the settings file, the file replaced in the end, the
// name a file may be left under, the digest of the file replaced, the new
// bytes and the start in milliseconds since the epoch.
const QByteArray settingsKey = "fichier=";
const QByteArray committedKey = "cible=";
const QByteArray leftoverKey = "reste=";
const QByteArray replacedKey = "remplace=";
const QByteArray newBytesKey = "nouveau=";
const QByteArray beginKey = "debut=";

struct Note
{
    QString settingsFile;
    QString committedFile;
    QString leftover;
    QByteArray replacedDigest;
    QByteArray newBytes;
    QDateTime begin;
};

// A note cut short (the save killed as it wrote it) reads as none.
bool readNote(const QString &noteFile, Note *note)
{
    QFile file(noteFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return false;
    bool beginRead = false;
    bool newBytesRead = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(settingsKey)) {
            note->settingsFile = QString::fromUtf8(line.mid(settingsKey.size()));
        } else if (line.startsWith(committedKey)) {
            note->committedFile = QString::fromUtf8(line.mid(committedKey.size()));
        } else if (line.startsWith(leftoverKey)) {
            note->leftover = QString::fromUtf8(line.mid(leftoverKey.size()));
        } else if (line.startsWith(replacedKey)) {
            note->replacedDigest = QByteArray::fromHex(line.mid(replacedKey.size()));
        } else if (line.startsWith(newBytesKey)) {
            note->newBytes = QByteArray::fromBase64(line.mid(newBytesKey.size()));
            newBytesRead = true;
        } else if (line.startsWith(beginKey)) {
            note->begin = QDateTime::fromMSecsSinceEpoch(
                line.mid(beginKey.size()).toLongLong(&beginRead), Qt::UTC);
        }
    }
    return beginRead && newBytesRead && !note->settingsFile.isEmpty()
        && !note->committedFile.isEmpty() && !note->leftover.isEmpty();
}

bool withinSave(const QDateTime &time, const QDateTime &begin)
{
    return !time.isValid()
        || (begin.msecsTo(time) >= SaveNote::EarliestMs
            && begin.msecsTo(time) <= SaveNote::LatestMs);
}

// Removes the file a killed save left where it is the save's own or the
// one it replaced; where the settings file went missing since, puts it
// back instead, unless it is the save's new file part written.
bool removeLeftover(const Note &note)
{
    const QFileInfo left(note.leftover);
    QFile file(note.leftover);
    if (!left.isFile() || left.isSymLink() || left.size() > SaveNote::LargestLeftover
        || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const bool own = note.newBytes.startsWith(bytes) && left.lastModified().isValid()
        && withinSave(left.lastModified(), note.begin) && withinSave(left.birthTime(), note.begin);
    const bool replaced = !note.replacedDigest.isEmpty()
        && QCryptographicHash::hash(bytes, QCryptographicHash::Sha1) == note.replacedDigest;
    const QFileInfo committed(note.committedFile);
    if (!committed.exists() && !committed.isSymLink() && (!own || bytes == note.newBytes)) {
        QFile::rename(note.leftover, note.committedFile);
        return false;
    }
    return (own || replaced) && QFile::remove(note.leftover);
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

bool SaveNote::begin(const QString &settingsFile, const QString &leftover,
                     const QByteArray &replacedDigest, const QByteArray &newBytes,
                     const QDateTime &now)
{
    if (!PlayerFolder::make(QFileInfo(noteFile).path()))
        return false;
    QByteArray text = settingsKey + absolute(settingsFile).toUtf8() + '\n' + committedKey
        + FileReplacement::targetOf(settingsFile).toUtf8() + '\n' + leftoverKey
        + absolute(leftover).toUtf8() + '\n';
    if (!replacedDigest.isEmpty())
        text += replacedKey + replacedDigest.toHex() + '\n';
    text += newBytesKey + newBytes.toBase64() + '\n' + beginKey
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
    const bool removed = removeLeftover(note);
    QFile::remove(noteFile);
    return removed ? 1 : 0;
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
