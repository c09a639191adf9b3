#include "config.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "configreader.h"
#include "configwriter.h"

namespace {

// The game's default bindings, by action index.
constexpr int defaultKeys[Config::ActionCount] = {
    90,  83,  68,  81,  32,  17, 1,  34, 35, 36, 33, 45, 46, 75, 2, 79, 16,
    114, 115, 113, 112, 122, 82, 49, 50, 51, 52, 53, 54, 55, 13, 9, 84, 59,
};

struct Resolution
{
    int width;
    int height;
};

// The entries of the resolution list, by index.
constexpr Resolution resolutions[] = {
    { 640, 480 },
    { 800, 600 },
    { 1024, 768 },
    { 1280, 1024 },
};

QString saveFailure(const QString &reason)
{
    return QStringLiteral("Impossible d'enregistrer « %1 » : %2.")
        .arg(QLatin1String(Config::FileName), reason);
}

const char *const replaceFailure = "l'ancien fichier ne peut pas être remplacé";

// The player's words first, then the system's own in brackets.
QString withDetail(const QString &reason, const QString &detail)
{
    return reason + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString failureReason(const QSaveFile &file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
        reason = QStringLiteral("le fichier ne peut pas être créé");
        break;
    case QFileDevice::RenameError:
        reason = QString::fromUtf8(replaceFailure);
        break;
    default:
        reason = QStringLiteral("l'écriture a échoué (disque plein ?)");
        break;
    }
    return withDetail(reason, file.errorString());
}

// The new file is written whole under this name next to the settings file,
// then renamed over it. A save killed in between leaves it behind; the next
// save starts by removing it, and with it what a killed QSaveFile leaves of
// its own (this name, a dot and six random letters). Nothing else in the
// folder is touched, so a player's "config.ini.backup" stays.
QString temporaryName(const QString &fileName)
{
    return fileName + QStringLiteral(".tmp");
}

void removeStaleTemporaries(const QString &temporary)
{
    const QFileInfo info(temporary);
    QDir folder = info.dir();
    if (info.isFile())
        folder.remove(info.fileName());
    const QRegularExpression qtName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QStringList candidates = folder.entryList({ info.fileName() + QStringLiteral(".??????") },
                                                    QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        if (qtName.match(name).hasMatch())
            folder.remove(name);
    }
}

// Replaces the settings file in one step, also where it exists already.
bool replaceFile(const QString &from, const QString &to, QString *reason)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::u8path(from.toStdString()),
                            std::filesystem::u8path(to.toStdString()), error);
    if (error)
        *reason = withDetail(QString::fromUtf8(replaceFailure),
                             QString::fromLocal8Bit(error.message().c_str()));
    return !error;
}

} // namespace

Config::Config(const char *path)
{
    std::copy(std::begin(defaultKeys), std::end(defaultKeys), keys);
    storeServerName(chatServer, DefaultServerHost, int(std::strlen(DefaultServerHost)));
    storeServerName(xmlServer, DefaultServerHost, int(std::strlen(DefaultServerHost)));

    QFile file(QFile::decodeName(path));
    if (file.open(QIODevice::ReadOnly))
        keyCount = ConfigReader::read(file, *this);
}

int Config::defaultKey(int index)
{
    return defaultKeys[index];
}

bool Config::save(QString *errorString) const
{
    auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = saveFailure(reason);
        return false;
    };

    const QString fileName = QLatin1String(FileName);
    const QFileInfo target(fileName);
    if (!target.dir().exists())
        return fail(QStringLiteral("le dossier « %1 » est introuvable").arg(target.path()));
    if (target.isDir())
        return fail(QStringLiteral("un dossier porte ce nom"));

    // The new file replaces the old one only once it is whole on disk, so a
    // crash or a full disk never leaves a truncated settings file. Unbuffered
    // writes report a full disk at once instead of at commit time; the commit
    // flushes the file to the disk before it is renamed.
    const QString temporary = temporaryName(fileName);
    removeStaleTemporaries(temporary);
    const QByteArray bytes = ConfigWriter::write(*this);
    QSaveFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(failureReason(file));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = failureReason(file);
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(failureReason(file));
    QString reason;
    if (!replaceFile(temporary, fileName, &reason)) {
        QFile::remove(temporary);
        return fail(reason);
    }
    return true;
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
    for (int i = 0; i < int(std::size(resolutions)); ++i) {
        if (qint64(resolutions[i].width) * resolutions[i].height == pixels)
            return i;
    }
    return -1;
}

void Config::setResolutionIndex(int index)
{
    const Resolution &resolution
        = index >= 0 && index < int(std::size(resolutions)) ? resolutions[index] : resolutions[0];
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
    storeServerName(chatServer, text.constData(), int(text.size()));
}

QString Config::getXmlServer() const
{
    return QString::fromLatin1(xmlServer);
}

void Config::setXmlServer(const QString &name)
{
    const QByteArray text = name.toLatin1();
    storeServerName(xmlServer, text.constData(), int(text.size()));
}

void Config::setCrosshairSize(int size)
{
    crosshairSize = qBound(0, size, 2);
}

void Config::setWeapon(int weaponClass, int model)
{
    weapons[weaponClass] = std::min(model, 3);
}

void Config::setSoundVolume(int volume)
{
    soundVolume = qBound(0, volume, 100);
}

void Config::setMusicVolume(int volume)
{
    musicVolume = qBound(0, volume, 100);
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

// Names longer than the field are cut to fit it.
void Config::storeServerName(char *field, const char *text, int length)
{
    const int kept = std::clamp(length, 0, ServerNameSize - 1);
    std::memcpy(field, text, size_t(kept));
    field[kept] = '\0';
}
