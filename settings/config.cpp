#include "config.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QThread>

#include "configlayout.h"
#include "configreader.h"
#include "configwriter.h"
#include "filereplacement.h"
#include "filestamp.h"
#include "heldfile.h"
#include "latin1decoder.h"
#include "savelock.h"
#include "savenote.h"
#include "savewatcher.h"

namespace {

// Whether the replacement's failure is the system's error of that code;
// the system words each error as its own text does.
bool failedWith(const FileReplacement &replacement, int systemError)
{
    return replacement.errorString() == qt_error_string(systemError);
}

QString heldElsewhereReason()
{
    return QStringLiteral("il est ouvert dans un autre programme (le jeu, un second éditeur, "
                          "un antivirus), qui en refuse l'accès");
}

// Which of the values that the writer writes a read gave.
class GivenValues
{
public:
    void mark(const ConfigReader::Token &token)
    {
        if (token.kind == ConfigReader::Token::Value
            && token.index < ConfigLayout::setting(token.id).count)
            given[token.id].set(size_t(token.index));
    }
    bool holdsAll() const
    {
        for (int id = 0; id < ConfigLayout::SettingCount; ++id) {
            if (given[size_t(id)].count()
                != size_t(ConfigLayout::setting(ConfigLayout::Id(id)).count))
                return false;
        }
        return true;
    }

private:
    std::array<std::bitset<Config::ActionCount>, ConfigLayout::SettingCount> given;
};

// A file that another program is writing at that moment: it will be done
// in a moment, and the player can try again.
QString stillChangingReason()
{
    return QStringLiteral("un autre programme est en train de l'écrire (il n'a pas cessé de "
                          "changer pendant deux secondes) ; réessayez dans un instant");
}

QString readFailure()
{
    return QStringLiteral("une erreur de lecture l'a interrompue");
}

// What a link whose target cannot be found leads to: a missing file, or
// links that lead back to each other.
QString brokenLinkReason(const QString &path)
{
    QStringList seen { QFileInfo(path).absoluteFilePath() };
    for (QString next = QFileInfo(path).symLinkTarget(); QFileInfo(next).isSymLink();
         next = QFileInfo(next).symLinkTarget()) {
        if (seen.contains(next))
            return QStringLiteral("c'est un lien qui tourne en boucle");
        seen.append(next);
    }
    return QStringLiteral("c'est un lien vers un fichier introuvable");
}

// Text editors may save the file as UTF-8 with a byte-order mark, or as
// UTF-16; the mark tells which. Nothing in the file says any other form.
std::optional<QStringConverter::Encoding> markedEncoding(QIODevice &device)
{
    const QByteArray start = device.peek(3);
    if (start.startsWith("\xEF\xBB\xBF"))
        return QStringConverter::Utf8;
    if (start.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (start.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString saveFailure(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Impossible d'enregistrer « %1 » : %2.").arg(fileName, reason);
}

// The player's words first, then the system's own in brackets, for the
// causes that have no words of their own.
QString withDetail(const QString &reason, const QString &detail)
{
    return reason + QStringLiteral(" (") + detail + QLatin1Char(')');
}

// What stands in place of the file when it is no regular file.
QString notAFile(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("un dossier porte ce nom")
                        : QStringLiteral("ce n'est pas un fichier ordinaire");
}

// No write permission for anyone is how a player makes the file read-only;
// the system would let the administrator's saves through all the same.
bool isReadOnly(const QFileInfo &info)
{
    constexpr QFileDevice::Permissions anyWrite
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & anyWrite);
}

QString openFailure(const QFile &file, const QFileInfo &info)
{
    if (!info.isReadable())
        return QStringLiteral("la lecture en est refusée");
    if (HeldFile::isHeldElsewhere(file.fileName()))
        return heldElsewhereReason();
    return withDetail(QStringLiteral("il ne s'ouvre pas"), file.errorString());
}

// Why the new file could not be made, written or put in place. The error
// codes of QFileDevice are coarse, so the file, its folder and its disk are
// looked at for the common causes.
QString saveFailureReason(const FileReplacement &file, const QFileInfo &target, qint64 needed)
{
    const QStorageInfo disk(target.absolutePath());
    if (disk.isValid() && disk.isReadOnly())
        return QStringLiteral("le disque est en lecture seule");
    if (file.refusedAsHeld())
        return heldElsewhereReason();
    // A disk out of room for new files may still have free bytes.
    if (failedWith(file, ENOSPC))
        return QStringLiteral("le disque est plein ou ne peut plus recevoir de nouveaux fichiers");
    switch (file.error()) {
    case QFileDevice::RenameError:
        return withDetail(QStringLiteral("l'ancien fichier ne peut pas être remplacé"),
                          file.errorString());
    case QFileDevice::ResourceError: // how Qt reports a write to a full disk
        return QStringLiteral("le disque est plein");
    case QFileDevice::OpenError:
    case QFileDevice::WriteError:
        if (target.exists() && isReadOnly(target))
            return QStringLiteral("le fichier est en lecture seule");
        if (target.exists() && !target.isWritable())
            return QStringLiteral("l'écriture en est refusée");
        // The new file goes beside the file replaced, through a link in the
        // link's target's folder.
        if (const QFileInfo folder(QFileInfo(file.replaced()).path()); !folder.isWritable())
            return QStringLiteral("l'écriture dans le dossier « %1 » est refusée")
                .arg(target.isSymLink() ? QDir::toNativeSeparators(folder.filePath())
                                        : target.path());
        if (disk.isValid() && disk.bytesAvailable() < needed)
            return QStringLiteral("le disque est plein");
        break;
    default:
        break;
    }
    return withDetail(QStringLiteral("l'écriture a échoué"), file.errorString());
}

} // namespace

Config::Config(const char *path)
    : Config(QFile::decodeName(path))
{
}

Config::Config(const QString &path)
    : Config(path, ConfigReader::Watcher())
{
}

Config::Config(const QString &path, const ConfigReader::Watcher &watcher)
    : path(path)
{
    ConfigLayout::putDefaults(*this);
    Config read = *this;
    QString form;
    if (readFile(path, read, &loadFailure, &form, watcher) == Found::Settings)
        *this = read;
    if (!form.isEmpty())
        loadNote = QStringLiteral("Le fichier « %1 » était %2 : il a été lu comme le même texte, "
                                  "et le prochain enregistrement le remettra au format du jeu.")
                       .arg(path, form);
    asRead = std::make_shared<const Config>(*this);
}

// The checks of the start and of each save. The kind of file is looked at
// before anything is opened: a FIFO or a device would block the start or
// never end. Half a file is not the player's settings: the record takes
// the values only once the whole file has been read.
Config::Found Config::readFile(const QString &path, Config &record, QString *failure, QString *form,
                               const ConfigReader::Watcher &watcher, QByteArray *bytes, bool *whole)
{
    // One look at the file tells a regular one, the usual case.
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (info.exists()) {
            *failure = notAFile(info);
            return Found::Failure;
        }
        if (!info.isSymLink())
            return Found::Nothing;
        *failure = brokenLinkReason(path);
        return Found::Failure;
    }
    QFile file(path);
    if (!HeldFile::openForReading(file)) {
        if (!QFileInfo::exists(path))
            return Found::Nothing;
        *failure = openFailure(file, info);
        return Found::Failure;
    }
    // A save reads the bytes whole first, to compare them with the file's
    // just before it commits.
    QBuffer inMemory;
    if (bytes) {
        *bytes = file.readAll();
        inMemory.setBuffer(bytes);
        inMemory.open(QIODevice::ReadOnly);
    }
    QIODevice &source = bytes ? static_cast<QIODevice &>(inMemory) : file;
    // The game reads 8-bit text: a file in another form is taken as the same
    // text in Latin-1, which the next save writes, a character Latin-1 lacks
    // as a "?". The mark goes with the decoding.
    const auto encoding = markedEncoding(source);
    std::optional<Latin1Decoder> decoded;
    if (encoding) {
        decoded.emplace(&source, *encoding);
        decoded->open(QIODevice::ReadOnly);
    }
    std::optional<Config> before;
    if (bytes)
        before.emplace(record);
    GivenValues given;
    const auto marking = [&given, &watcher](const ConfigReader::Token &token) {
        given.mark(token);
        if (watcher)
            watcher(token);
    };
    record.keyCount = ConfigReader::read(decoded ? static_cast<QIODevice &>(*decoded) : source,
                                         record, whole ? ConfigReader::Watcher(marking) : watcher);
    if (whole)
        *whole = given.holdsAll();
    // A file that another program has only begun to write may end in the
    // middle of a value, whose start is no value of its.
    if (bytes && whole && !*whole && !encoding) {
        const qsizetype cut = ConfigReader::wholeTokensLength(*bytes);
        if (cut < bytes->size()) {
            record = *before;
            QBuffer tokens;
            tokens.setData(bytes->left(cut));
            tokens.open(QIODevice::ReadOnly);
            record.keyCount = ConfigReader::read(tokens, record, watcher);
        }
    }
    if (file.error() != QFileDevice::NoError) {
        *failure = readFailure();
        return Found::Failure;
    }
    if (encoding) {
        *form = *encoding == QStringConverter::Utf8
            ? QStringLiteral("en UTF-8 avec une marque d'ordre des octets")
            : QStringLiteral("en UTF-16");
    }
    return Found::Settings;
}

int Config::defaultKey(int index)
{
    return GameData::actions[index].defaultKey;
}

// A save's read of a file that another program may be writing: read until
// a read finds the file as it was before it (the same file, size and time)
// and holds every value, or two reads a moment apart agree, for two
// seconds at most. The record keeps what the file does not hold.
Config::Found Config::readSettled(const QString &path, Config &record, QString *failure,
                                  FileStamp *stamp, QByteArray *digest, QByteArray *settled)
{
    constexpr int settleMs = 2000;
    constexpr int momentMs = 100;
    const QDeadlineTimer deadline(settleMs);
    std::optional<std::pair<FileStamp, QByteArray>> previous;
    for (;;) {
        Config read = record;
        QString form;
        QByteArray bytes;
        bool whole = false;
        const FileStamp before = FileStamp::look(path);
        const Found found = readFile(path, read, failure, &form, {}, &bytes, &whole);
        if (found == Found::Failure)
            return found;
        const FileStamp after = FileStamp::look(path);
        if (before == after) {
            if (found == Found::Nothing || whole
                || (previous && previous->first == after && previous->second == bytes)) {
                record = read;
                *stamp = after;
                *digest = found == Found::Nothing
                    ? QByteArray()
                    : QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
                if (settled)
                    *settled = found == Found::Nothing ? QByteArray() : bytes;
                return found;
            }
            previous.emplace(after, bytes);
        } else {
            previous.reset();
        }
        if (deadline.hasExpired()) {
            *failure = stillChangingReason();
            return Found::Failure;
        }
        QThread::msleep(momentMs);
    }
}

bool Config::save(QString *errorString)
{
    constexpr int heldRetryMs = 2000;
    lastTaken.clear();
    lastKept.clear();
    lastRetries = 0;
    lastFolderNote.clear();
    auto fail = [this, errorString](const QString &reason) {
        if (errorString)
            *errorString = saveFailure(path, reason);
        return false;
    };

    // The record holds defaults in place of what the file holds.
    if (!loadFailure.isEmpty())
        return fail(QStringLiteral("il n'a pas pu être lu au démarrage (%1) et n'est donc pas "
                                   "remplacé")
                        .arg(loadFailure));

    // Another editor of the player's saving the same file finishes first.
    SaveLock lock(path);
    QString folderNote;
    std::optional<SaveNote> note;
    switch (lock.lock()) {
    case SaveLock::Outcome::Busy:
        return fail(QStringLiteral("un autre éditeur l'enregistre en ce moment ; réessayez dans "
                                   "un instant"));
    case SaveLock::Outcome::NoFolder:
        if (!folderWarned)
            folderNote = lock.reason()
                + QStringLiteral(" L'enregistrement s'est fait sans attendre les autres éditeurs "
                                 "ouverts.");
        folderWarned = true;
        break;
    case SaveLock::Outcome::Locked:
        // What a killed save of the file left goes before this one begins.
        note.emplace();
        note->removeLeftovers(path);
        break;
    }
    const auto done = [&note](bool saved) {
        if (note)
            note->clear();
        return saved;
    };

    // The new file takes the old one's place in one step (FileReplacement),
    // so a crash, a full disk or a second editor saving at the same time
    // never leaves a torn file. Unbuffered writes report a full disk at once.
    //
    // Every try reads the file again and merges it: another program may
    // have written it since the last (Windows refuses to replace a file that
    // another program has open at that moment, the game writing it, a second
    // editor reading it, a virus scanner), and what it wrote is kept.
    constexpr int changedTries = 5;
    int changed = 0;
    int retries = 0;
    // Counted from the first refusal of the rename, whatever the reads took.
    QElapsedTimer retrying;
    for (;; ++retries) {
        // A file deleted meanwhile gets the record whole.
        Config theirs = *asRead;
        FileStamp seen;
        QByteArray seenBytes;
        QByteArray foundBytes;
        QString failure;
        const Found found = readSettled(path, theirs, &failure, &seen, &seenBytes,
                                        saveWatcher ? &foundBytes : nullptr);
        if (found == Found::Failure) {
            // A program that holds it or writes it will let go: the player
            // can try again.
            if (failure == heldElsewhereReason() || failure == stillChangingReason())
                return done(fail(failure));
            return done(
                fail(QStringLiteral("il ne peut plus être lu (%1) et n'est donc pas remplacé")
                         .arg(failure)));
        }
        Config merged = *this;
        const Merge taken
            = found == Found::Settings ? merged.takeChanges(*asRead, theirs) : Merge();

        const QFileInfo target(path);
        if (!target.dir().exists())
            return done(
                fail(QStringLiteral("le dossier « %1 » est introuvable").arg(target.path())));
        // The system itself refuses such a file only to a user it refuses.
        if (target.exists() && isReadOnly(target))
            return done(fail(QStringLiteral("le fichier est en lecture seule")));

        // The history keeps the file as this read found it before it goes, a
        // file larger than any of the game's as its settings only; kept here,
        // before the last look, so that the instant before the rename stays
        // as short as it is.
        if (saveWatcher && found == Found::Settings)
            saveWatcher->replacing(foundBytes.size() <= SaveWatcher::WholeFileLimit ? foundBytes
                                                                                    : QByteArray(),
                                   theirs, target.lastModified());
        const QByteArray bytes = ConfigWriter::write(merged);
        const bool existed = found == Found::Settings;
        FileReplacement file(path);
        if (note
            && !note->begin(path, file.leftover(), existed ? seenBytes : QByteArray(), bytes)) {
            note->clear();
            note.reset();
        }
        if (!file.write(bytes))
            return done(fail(saveFailureReason(file, target, bytes.size())));
        // Whether the file under that name is still the one this read found:
        // looked at once more before the new file takes its place, so that a
        // change since the read is merged by another try, and at the old
        // file once they traded places, which puts back one that changed in
        // between.
        const auto unchanged = [&seen, &seenBytes, existed](const QString &name) {
            return FileStamp::look(name) == seen
                && (!existed || FileStamp::digest(name) == seenBytes);
        };
        const FileReplacement::Outcome outcome = unchanged(path)
            ? file.replace(existed, unchanged)
            : FileReplacement::Outcome::Changed;
        if (outcome == FileReplacement::Outcome::Replaced) {
            *this = merged;
            // What the file reads as from now on, which values that cannot
            // be written as they are (a gamma of 12) differ from.
            asRead = std::make_shared<const Config>(fromBytes(bytes));
            lastTaken = taken.taken;
            lastKept = taken.kept;
            lastRetries = retries;
            lastFolderNote = folderNote;
            if (saveWatcher)
                saveWatcher->saved(bytes);
            return done(true);
        }
        if (outcome == FileReplacement::Outcome::Changed) {
            if (++changed < changedTries)
                continue;
            return done(fail(QStringLiteral("un autre programme l'a changé pendant chacun des "
                                            "%1 essais ; réessayez dans un instant")
                                 .arg(changedTries)));
        }
        if (!retrying.isValid())
            retrying.start();
        // A program that holds the file, or writes it, lets go in a moment.
        const int retryMs = file.refusedAsHeld() ? heldRetryMs : HeldFile::RetryMs;
        if (file.error() != QFileDevice::RenameError || retrying.hasExpired(retryMs))
            return done(fail(saveFailureReason(file, target, bytes.size())));
        QThread::msleep(10);
    }
}

namespace {

// The settings of the file by their names, the keys as one: four named at
// most, else only counted.
QString namedBySetting(const QList<ConfigLayout::Item> &settings)
{
    QStringList names;
    for (const ConfigLayout::Item &item : settings) {
        const QString name = QString::fromUtf8(ConfigLayout::setting(item.id).name);
        if (!names.contains(name))
            names.append(name);
    }
    return names.size() <= 4 ? names.join(QStringLiteral(", "))
                             : QStringLiteral("%1 réglages").arg(names.size());
}

} // namespace

QString Config::saveNote() const
{
    return saveNote(namedBySetting);
}

// What the save's line says: the other program's changes it took, that it
// had to start over, that it could not wait for the other editors.
QString Config::saveNote(const SettingsNaming &naming) const
{
    QStringList parts;
    if (!lastTaken.isEmpty() || !lastKept.isEmpty()) {
        QString line
            = QStringLiteral("Le fichier « %1 » avait été changé par un autre programme").arg(path);
        if (!lastTaken.isEmpty())
            line += QStringLiteral(" : ses changements ont été gardés (%1)").arg(naming(lastTaken));
        if (!lastKept.isEmpty())
            line += (lastTaken.isEmpty() ? QStringLiteral(" : ") : QStringLiteral(" ; "))
                + QStringLiteral("là où vous aviez changé le même réglage, votre valeur "
                                 "l'emporte (%1)")
                      .arg(naming(lastKept));
        parts.append(line + QLatin1Char('.'));
    }
    if (lastRetries > 0)
        parts.append(
            QStringLiteral("Le fichier « %1 » changeait ou était tenu par un autre programme "
                           "pendant l'enregistrement, qui a été repris %2 fois pour en garder "
                           "le contenu.")
                .arg(path)
                .arg(lastRetries));
    if (!lastFolderNote.isEmpty())
        parts.append(lastFolderNote);
    return parts.join(QLatin1Char(' '));
}

Config Config::defaultsFor(const QString &path)
{
    Config record = Config(QString());
    record.path = path;
    return record;
}

Config Config::fromBytes(const QByteArray &bytes) const
{
    Config record = defaultsFor(path);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    record.keyCount = ConfigReader::read(buffer, record);
    return record;
}

// Walks the settings: where the file now differs from what was last read
// or saved, the file's value is taken unless the player changed that
// setting too, whose value then wins. Rows of one name are one setting (the
// resolution's width and height go together: a mode that neither side chose
// is never written); in a row of several values (the keys, the weapons)
// each value is one. Returns the places of both kinds, none where the file
// is as it was.
Config::Merge Config::takeChanges(const Config &base, const Config &theirs)
{
    Merge merge;
    for (int first = 0, end = 0; first < ConfigLayout::SettingCount; first = end) {
        const ConfigLayout::Setting &setting = ConfigLayout::setting(ConfigLayout::Id(first));
        end = first + 1;
        while (end < ConfigLayout::SettingCount
               && std::strcmp(ConfigLayout::setting(ConfigLayout::Id(end)).name, setting.name) == 0)
            ++end;
        if (setting.type == ConfigLayout::Type::Text) {
            const auto row = ConfigLayout::Id(first);
            const QByteArray before = ConfigLayout::text(base, row);
            const QByteArray now = ConfigLayout::text(theirs, row);
            const QByteArray mine = ConfigLayout::text(*this, row);
            if (now == before)
                continue;
            (mine == before || mine == now ? merge.taken : merge.kept)
                .append(ConfigLayout::Item { row });
            if (mine == before)
                ConfigLayout::setText(*this, row, now.constData(), int(now.size()));
            continue;
        }
        for (int i = 0; i < setting.count; ++i) {
            bool changed = false;
            bool mineChanged = false;
            bool mineIsNow = true;
            for (int id = first; id < end; ++id) {
                const auto row = ConfigLayout::Id(id);
                const int before = ConfigLayout::value(base, row, i);
                const int now = ConfigLayout::value(theirs, row, i);
                const int mine = ConfigLayout::value(*this, row, i);
                changed = changed || now != before;
                mineChanged = mineChanged || mine != before;
                mineIsNow = mineIsNow && mine == now;
            }
            if (!changed)
                continue;
            (!mineChanged || mineIsNow ? merge.taken : merge.kept)
                .append(ConfigLayout::Item { ConfigLayout::Id(first), i });
            for (int id = first; !mineChanged && id < end; ++id) {
                const auto row = ConfigLayout::Id(id);
                ConfigLayout::setValue(*this, row, i, ConfigLayout::value(theirs, row, i));
            }
        }
    }
    return merge;
}

int Config::getResolutionIndex() const
{
    const int index = findResolutionIndex();
    return index < 0 ? 0 : index;
}

int Config::findResolutionIndex() const
{
    // Chosen by the product alone, so 600 x 800 reads as 800 x 600.
    const qint64 pixels = qint64(width) * height;
    for (int i = 0; i < GameData::ResolutionCount; ++i) {
        const GameData::Resolution &resolution = GameData::resolutions[i];
        if (qint64(resolution.width) * resolution.height == pixels)
            return i;
    }
    return -1;
}

void Config::setResolutionIndex(int index)
{
    const GameData::Resolution &resolution = index >= 0 && index < GameData::ResolutionCount
        ? GameData::resolutions[index]
        : GameData::resolutions[0];
    width = resolution.width;
    height = resolution.height;
}

QString Config::getChatServer() const
{
    return QString::fromLatin1(chatServer);
}

void Config::setChatServer(const QString &name)
{
    const QByteArray text = name.toLatin1();
    ConfigLayout::setText(*this, ConfigLayout::ChatServer, text.constData(), int(text.size()));
}

QString Config::getXmlServer() const
{
    return QString::fromLatin1(xmlServer);
}

void Config::setXmlServer(const QString &name)
{
    const QByteArray text = name.toLatin1();
    ConfigLayout::setText(*this, ConfigLayout::XmlServer, text.constData(), int(text.size()));
}

void Config::setCrosshairSize(int size)
{
    crosshairSize = ConfigLayout::bounded(ConfigLayout::CrosshairSize, size);
}

void Config::setWeapon(int weaponClass, int model)
{
    weapons[weaponClass] = ConfigLayout::bounded(ConfigLayout::Weapons, model);
}

void Config::setSoundVolume(int volume)
{
    soundVolume = ConfigLayout::bounded(ConfigLayout::SoundVolume, volume);
}

void Config::setMusicVolume(int volume)
{
    musicVolume = ConfigLayout::bounded(ConfigLayout::MusicVolume, volume);
}

QVector<int> Config::getKeys() const
{
    return QVector<int>(keys, keys + ActionCount);
}

void Config::setKeys(const QVector<int> &codes)
{
    const int count = std::min(int(codes.size()), int(KeySlots));
    std::copy_n(codes.cbegin(), count, keys);
}
