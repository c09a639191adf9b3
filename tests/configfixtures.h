#pragma once

#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "playerfoldertest.h"
#include "settings/config.h"
#include "settings/configreader.h"
#include "settings/configwriter.h"

// Helpers shared by the settings tests and the save hammer.
namespace ConfigFixtures {

// The file the editor writes for a record that holds only the defaults.
inline QByteArray defaultFile()
{
    return QByteArrayLiteral("[debug]\r\nfalse\r\n"
                             "[gamma]\r\n5\r\n"
                             "[display]\r\n640,480,0,60,60,false,false\r\n"
                             "[keys]\r\n90,83,68,81,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,"
                             "113,112,122,82,49,50,51,52,53,54,55,13,9,84,59\r\n"
                             "[server_xml]\r\n")
        + Config::DefaultServerHost + QByteArrayLiteral("\r\n[server_tchat]\r\n")
        + Config::DefaultServerHost
        + QByteArrayLiteral("\r\n[mouse]\r\n120\r\n"
                            "[music_on]\r\ntrue\r\n"
                            "[viseur]\r\n10,0,false,true\r\n"
                            "[armes]\r\n0,0,0,0,0,0,0\r\n"
                            "[sound]\r\n100,100\r\n");
}

// The lines of a written file, split at CR LF only, so that a bare line
// feed or carriage return stays visible inside its line.
inline QByteArrayList lines(const QByteArray &file)
{
    QByteArrayList result;
    qsizetype start = 0;
    qsizetype end;
    while ((end = file.indexOf("\r\n", start)) >= 0) {
        result.append(file.mid(start, end - start));
        start = end + 2;
    }
    if (start < file.size())
        result.append(file.mid(start));
    return result;
}

// Headers with the value lines that replace theirs.
using SettingsLines = std::vector<std::pair<QByteArray, QByteArray>>;

// A written file with the value lines of some sections replaced; empty when
// the file lacks one of the headers.
inline QByteArray withValues(QByteArray file, const SettingsLines &values)
{
    for (const auto &[header, line] : values) {
        const QByteArray headerLine = header + "\r\n";
        qsizetype start = file.startsWith(headerLine) ? 0 : file.indexOf("\r\n" + headerLine);
        if (start < 0)
            return {};
        if (start > 0)
            start += 2;
        const qsizetype valueStart = start + headerLine.size();
        const qsizetype valueEnd = file.indexOf("\r\n", valueStart);
        file.replace(valueStart, valueEnd - valueStart, line);
    }
    return file;
}

// The game's default bindings, by action index, as the default file holds
// them.
inline QList<int> defaultKeys()
{
    QList<int> codes;
    for (const QByteArray &code : lines(defaultFile()).at(7).split(','))
        codes.append(code.toInt());
    return codes;
}

// The "[keys]" value line of the default bindings with the first ones
// replaced by the given codes; codes past the last action are left out.
inline QByteArray keysLine(const QList<int> &first)
{
    QByteArrayList codes;
    const QList<int> defaults = defaultKeys();
    for (qsizetype i = 0; i < defaults.size(); ++i)
        codes.append(QByteArray::number(i < first.size() ? first[i] : defaults[i]));
    return codes.join(',');
}

// Reads bytes held in memory into the record; returns the keys count.
inline int readInto(Config &config, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ConfigReader::read(buffer, config);
}

// A record with the defaults only: the constructor finds no file.
inline Config defaults()
{
    const QTemporaryDir empty;
    return Config(QFile::encodeName(empty.filePath(QStringLiteral("config.ini"))).constData());
}

inline QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file, making its folder first where needed.
inline bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The entries of the "data" folder of the working directory, sorted.
inline QStringList dataEntries()
{
    QStringList names
        = QDir(QStringLiteral("data"))
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The text of a Latin-1 file in UTF-16, with its byte-order mark.
inline QByteArray utf16(const QByteArray &latin1, bool bigEndian = false)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const char c : latin1) {
        const char pair[2] = { '\0', c };
        bytes += bigEndian ? QByteArray(pair, 2) : QByteArray(pair + 1, 1) + '\0';
    }
    return bytes;
}

// Every setting of `from` put into `to` through the setters: a record of
// the file `to` was loaded from, as a player who set each value would leave it.
inline void setEverySetting(Config &to, const Config &from)
{
    to.setResolutionIndex(from.getResolutionIndex());
    to.setColorDepth(from.getColorDepth());
    to.setFpsLimit(from.getFpsLimit());
    to.setRefreshRate(from.getRefreshRate());
    to.setVsync(from.getVsync());
    to.setFullscreen(from.getFullscreen());
    to.setGamma(from.getGamma());
    to.setDebugMode(from.getDebugMode());
    to.setKeys(from.getKeys());
    to.setXmlServer(from.getXmlServer());
    to.setChatServer(from.getChatServer());
    to.setMouseSensitivity(from.getMouseSensitivity());
    to.setMusicOn(from.getMusicOn());
    to.setCrosshair(from.getCrosshair());
    to.setCrosshairSize(from.getCrosshairSize());
    to.setZoomProgressive(from.getZoomProgressive());
    to.setZoomPermanent(from.getZoomPermanent());
    for (int i = 0; i < Config::WeaponClassCount; ++i)
        to.setWeapon(i, from.getWeapon(i));
    to.setSoundVolume(from.getSoundVolume());
    to.setMusicVolume(from.getMusicVolume());
}

// One of two records that differ in every section and in length, so that a
// mix or a truncation of their files is neither of them. It is the record of
// the working directory's settings file with every setting set by the player,
// so that its save writes it whole whatever the file held.
inline Config alternateRecord(int which)
{
    Config values = defaults();
    if (which == 0) {
        values.setGamma(1);
        values.setXmlServer(QStringLiteral("a.fr"));
        values.setChatServer(QStringLiteral("b.fr"));
    } else {
        values.setGamma(2);
        values.setDebugMode(true);
        values.setResolutionIndex(3);
        values.setKeys(QVector<int>(Config::ActionCount, 200));
        values.setXmlServer(QString(99, QLatin1Char('x')));
        values.setChatServer(QString(99, QLatin1Char('t')));
        values.setMouseSensitivity(240);
        values.setMusicOn(false);
        values.setCrosshair(16);
        values.setWeapon(6, 3);
        values.setSoundVolume(7);
    }
    Config config(Config::FileName);
    setEverySetting(config, values);
    return config;
}

// A scratch game folder, made the working directory for the life of the
// object, since every path of the program is relative to it.
class ScratchFolder
{
public:
    ScratchFolder()
        : previous(QDir::currentPath())
        , entered(QDir::setCurrent(folder.path()))
    {
    }
    ~ScratchFolder() { QDir::setCurrent(previous); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return folder.isValid() && entered; }
    QString path() const { return folder.path(); }
    bool makeDataFolder() const { return QDir(folder.path()).mkpath(QStringLiteral("data")); }

private:
    QTemporaryDir folder;
    QString previous;
    bool entered;
};

} // namespace ConfigFixtures
