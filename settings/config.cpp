#include "config.h"

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>

#include "configlayout.h"
#include "configreader.h"
#include "configwriter.h"

namespace {

// How long a save keeps trying to replace a file that is open elsewhere,
// which only Windows refuses.
#ifdef Q_OS_WIN
constexpr qint64 replaceRetryMs = 2000;
#else
constexpr qint64 replaceRetryMs = 0;
#endif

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
    : path(path)
{
    ConfigLayout::putDefaults(*this);

    // The kind of file is looked at before anything is opened: a FIFO or a
    // device would block the start or never end.
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!info.isFile()) {
        loadFailure = notAFile(info);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo::exists(path))
            loadFailure = openFailure(file, info);
        return;
    }
    // Half a file is not the player's settings: the values are taken only
    // once the whole file has been read.
    Config read = *this;
    read.keyCount = ConfigReader::read(file, read);
    if (file.error() != QFileDevice::NoError) {
        loadFailure = QStringLiteral("une erreur de lecture l'a interrompue");
        return;
    }
    *this = read;
}

int Config::defaultKey(int index)
{
    return GameData::actions[index].defaultKey;
}

bool Config::save(QString *errorString) const
{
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

    const QFileInfo target(path);
    if (!target.dir().exists())
        return fail(QStringLiteral("le dossier « %1 » est introuvable").arg(target.path()));
    if (target.exists() && !target.isFile())
        return fail(notAFile(target));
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
    const QByteArray bytes = ConfigWriter::write(*this);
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
        if (file.commit())
            return true;
        if (file.error() != QFileDevice::RenameError || retrying.hasExpired(replaceRetryMs))
            return fail(saveFailureReason(file, target, bytes.size()));
        QThread::msleep(10);
    }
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
