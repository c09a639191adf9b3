#include "savenote.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include "filereplacement.h"
#include "playerfolder.h"
#include "savelock.h"

namespace {

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The note's lines: the settings file, the file replaced in the end, each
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
    QStringList leftovers;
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
            note->leftovers.append(QString::fromUtf8(line.mid(leftoverKey.size())));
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
        && !note->committedFile.isEmpty();
}

bool withinSave(const QDateTime &time, const QDateTime &begin)
{
    return !time.isValid()
        || (begin.msecsTo(time) >= SaveNote::EarliestMs
            && begin.msecsTo(time) <= SaveNote::LatestMs);
}

// A file under one of the names of a killed save, and what it holds.
struct Leftover
{
    QString path;
    bool own = false; // the start of the save's new bytes, made during the save
    bool whole = false; // all of them
    bool replaced = false; // the bytes of the file the save replaced
};

QList<Leftover> leftoversOf(const Note &note)
{
    QList<Leftover> found;
    for (const QString &path : note.leftovers) {
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || info.isSymLink() || info.size() > SaveNote::LargestLeftover
            || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        Leftover left { path };
        left.own = note.newBytes.startsWith(bytes) && info.lastModified().isValid()
            && withinSave(info.lastModified(), note.begin)
            && withinSave(info.birthTime(), note.begin);
        left.whole = left.own && bytes == note.newBytes;
        left.replaced = !note.replacedDigest.isEmpty()
            && QCryptographicHash::hash(bytes, QCryptographicHash::Sha1) == note.replacedDigest;
        found.append(left);
    }
    return found;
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

bool SaveNote::begin(const QString &settingsFile, const QStringList &leftovers,
                     const QByteArray &replacedDigest, const QByteArray &newBytes,
                     const QDateTime &now)
{
    if (!PlayerFolder::make(QFileInfo(noteFile).path()))
        return false;
    QByteArray text = settingsKey + absolute(settingsFile).toUtf8() + '\n' + committedKey
        + FileReplacement::targetOf(settingsFile).toUtf8() + '\n';
    for (const QString &leftover : leftovers)
        text += leftoverKey + absolute(leftover).toUtf8() + '\n';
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
    QList<Leftover> found = leftoversOf(note);
    const QFileInfo committed(note.committedFile);
    if (!committed.exists() && !committed.isSymLink()) {
        // Killed between two steps of a replacement that is not one step:
        // the file it replaced goes back, or another program's, else the
        // save's own where it is whole.
        auto back = std::find_if(found.begin(), found.end(),
                                 [](const Leftover &left) { return !left.own; });
        if (back == found.end())
            back = std::find_if(found.begin(), found.end(),
                                [](const Leftover &left) { return left.whole; });
        if (back != found.end() && QFile::rename(back->path, note.committedFile))
            found.erase(back);
    }
    int removed = 0;
    for (const Leftover &left : found) {
        if ((left.own || left.replaced) && QFile::remove(left.path))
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
