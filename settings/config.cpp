#include "config.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QThread>

#include "configlayout.h"
#include "configreader.h"
#include "configwriter.h"
#include "heldfile.h"
#include "latin1decoder.h"

namespace {

// Whether the file's last failure is the system's error of that code; the
// system words each error as its own text does.
bool failedWith(const QFileDevice &file, int systemError)
{
    return file.errorString() == qt_error_string(systemError);
}

// Windows refuses to replace a file that another program has open, with
// "access denied".
bool replaceRefusedByAnOpenFile(const QFileDevice &file)
{
#ifdef Q_OS_WIN
    constexpr int accessDenied = 5; // ERROR_ACCESS_DENIED
    constexpr int sharingViolation = 32; // ERROR_SHARING_VIOLATION
    return file.error() == QFileDevice::RenameError
        && (failedWith(file, accessDenied) || failedWith(file, sharingViolation));
#else
    Q_UNUSED(file)
    return false;
#endif
}

QString heldElsewhereReason()
{
    return QStringLiteral("il est ouvert dans un autre programme (le jeu, un second éditeur, "
                          "un antivirus), qui en refuse l'accès");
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
QString saveFailureReason(const QSaveFile &file, const QFileInfo &target, qint64 needed)
{
    const QStorageInfo disk(target.absolutePath());
    if (disk.isValid() && disk.isReadOnly())
        return QStringLiteral("le disque est en lecture seule");
    if (replaceRefusedByAnOpenFile(file))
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
        if (!QFileInfo(target.path()).isWritable())
            return QStringLiteral("l'écriture dans le dossier « %1 » est refusée")
                .arg(target.path());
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
                               const ConfigReader::Watcher &watcher)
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
    // The game reads 8-bit text: a file in another form is taken as the same
    // text in Latin-1, which the next save writes, a character Latin-1 lacks
    // as a "?". The mark goes with the decoding.
    const auto encoding = markedEncoding(file);
    std::optional<Latin1Decoder> decoded;
    if (encoding) {
        decoded.emplace(&file, *encoding);
        decoded->open(QIODevice::ReadOnly);
    }
    record.keyCount
        = ConfigReader::read(decoded ? static_cast<QIODevice &>(*decoded) : file, record, watcher);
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

bool Config::save(QString *errorString)
{
    lastSaveNote.clear();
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

    // Another program may have changed the file since it was read or saved:
    // its changes are kept wherever the player did not change the same
    // setting. A file deleted meanwhile gets the record whole.
    Config merged = *this;
    QString note;
    Config theirs = defaultsFor(path);
    QString failure;
    QString form;
    switch (readFile(path, theirs, &failure, &form)) {
    case Found::Failure:
        // A program that holds it will let go: the player can try again.
        if (failure == heldElsewhereReason())
            return fail(failure);
        return fail(
            QStringLiteral("il ne peut plus être lu (%1) et n'est donc pas remplacé").arg(failure));
    case Found::Settings:
        note = merged.takeChanges(*asRead, theirs);
        break;
    case Found::Nothing:
        break;
    }

    const QFileInfo target(path);
    if (!target.dir().exists())
        return fail(QStringLiteral("le dossier « %1 » est introuvable").arg(target.path()));
    // QSaveFile itself refuses such a file only to a user the system refuses.
    if (target.exists() && isReadOnly(target))
        return fail(QStringLiteral("le fichier est en lecture seule"));

    // QSaveFile writes a new file beside the target (through a link, beside
    // the link's target) under a name of its own and renames it over the
    // target once it is whole on disk, with the target's permissions, so a
    // crash, a full disk or a second editor saving at the same time never
    // leaves a torn file. Unbuffered writes report a full disk at once
    // instead of at commit time.
    //
    // Windows refuses to replace a file that another program has open at
    // that moment (the game, a second editor reading it, a virus scanner),
    // so a refused replacement is tried again for a short while.
    const QByteArray bytes = ConfigWriter::write(merged);
    QElapsedTimer retrying;
    retrying.start();
    for (;;) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(saveFailureReason(file, target, bytes.size()));
        if (file.write(bytes) != bytes.size()) {
            const QString reason = saveFailureReason(file, target, bytes.size());
            file.cancelWriting();
            return fail(reason);
        }
        if (file.commit()) {
            *this = merged;
            // What the file reads as from now on, which values that cannot
            // be written as they are (a gamma of 12) differ from.
            asRead = std::make_shared<const Config>(fromBytes(bytes));
            lastSaveNote = note;
            return true;
        }
        if (file.error() != QFileDevice::RenameError || retrying.hasExpired(HeldFile::RetryMs))
            return fail(saveFailureReason(file, target, bytes.size()));
        QThread::msleep(10);
    }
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
// each value is one. Returns the line that says so, or nothing when the
// file is as it was.
QString Config::takeChanges(const Config &base, const Config &theirs)
{
    QStringList taken;
    QStringList kept;
    for (int first = 0, end = 0; first < ConfigLayout::SettingCount; first = end) {
        const ConfigLayout::Setting &setting = ConfigLayout::setting(ConfigLayout::Id(first));
        end = first + 1;
        while (end < ConfigLayout::SettingCount
               && std::strcmp(ConfigLayout::setting(ConfigLayout::Id(end)).name, setting.name) == 0)
            ++end;
        bool took = false;
        bool won = false;
        if (setting.type == ConfigLayout::Type::Text) {
            const auto row = ConfigLayout::Id(first);
            const QByteArray before = ConfigLayout::text(base, row);
            const QByteArray now = ConfigLayout::text(theirs, row);
            const QByteArray mine = ConfigLayout::text(*this, row);
            if (now != before) {
                took = mine == before || mine == now;
                won = !took;
                if (mine == before)
                    ConfigLayout::setText(*this, row, now.constData(), int(now.size()));
            }
        } else {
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
                if (!mineChanged || mineIsNow)
                    took = true;
                else
                    won = true;
                for (int id = first; !mineChanged && id < end; ++id) {
                    const auto row = ConfigLayout::Id(id);
                    ConfigLayout::setValue(*this, row, i, ConfigLayout::value(theirs, row, i));
                }
            }
        }
        const QString name = QString::fromUtf8(setting.name);
        if (took)
            taken.append(name);
        if (won)
            kept.append(name);
    }
    if (taken.isEmpty() && kept.isEmpty())
        return QString();

    // A long list is only counted.
    auto listed = [](const QStringList &names) {
        return names.size() <= 4 ? names.join(QStringLiteral(", "))
                                 : QStringLiteral("%1 réglages").arg(names.size());
    };
    QString line
        = QStringLiteral("Le fichier « %1 » avait été changé par un autre programme").arg(path);
    if (!taken.isEmpty())
        line += QStringLiteral(" : ses changements ont été gardés (%1)").arg(listed(taken));
    if (!kept.isEmpty())
        line += (taken.isEmpty() ? QStringLiteral(" : ") : QStringLiteral(" ; "))
            + QStringLiteral("là où vous aviez changé le même réglage, votre valeur l'emporte (%1)")
                  .arg(listed(kept));
    return line + QLatin1Char('.');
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
