#include "gamefolders.h"

#include <cstdio>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "history/settingshistory.h"
#include "settings/config.h"
#include "settings/configwriter.h"
#include "settings/gamedata.h"
#include "settings/gamelocation.h"
#include "settings/playerfolder.h"
#include "tests/inflatingpng.h"

namespace {

void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

QByteArray demoBytes(const QString &file)
{
    QFile demo(QStringLiteral(TAVRENOX_DEMO_DIR "/") + file);
    if (!demo.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(demo.fileName()));
    return demo.readAll();
}

// A game folder with the demo's game, the picture as the thumbnail that
// each weapon class shows first, and the demo's crosshair sheet or the one
// given.
void makeGameFolder(const QString &folder, const QByteArray &thumbnail,
                    const QByteArray &sheet = QByteArray())
{
    const QDir game(folder);
    const QString sheetFile = QLatin1String(GameData::viseurSheetFile);
    game.mkpath(QFileInfo(sheetFile).path());
    game.mkpath(QLatin1String(GameData::thumbnailFolder));
    writeBytes(game.filePath(sheetFile), sheet.isEmpty() ? demoBytes(sheetFile) : sheet);
    const QString gameFile = QString::fromLatin1(GameLocation::gameFile);
    QFile::copy(QStringLiteral(TAVRENOX_DEMO_DIR "/") + gameFile, game.filePath(gameFile));
    for (const GameData::WeaponClass &weaponClass : GameData::weaponClasses)
        writeBytes(game.filePath(GameData::thumbnailFile(QLatin1String(weaponClass.models[0]))),
                   thumbnail);
}

// The picture with a text and an international text whose compressed data
// inflate to some 8 MB each, as much as the decoder lets a chunk hold.
QByteArray withInflatingNotes(const QByteArray &png)
{
    constexpr qint64 streamBytes = 7'800;
    return InflatingPng::withInflatingNote(
        InflatingPng::withInflatingNote(png, InflatingPng::Note::Text, streamBytes),
        InflatingPng::Note::InternationalText, streamBytes);
}

} // namespace

void makeHostileFolders(const QString &hostileFolder, const QString &inflatingFolder,
                        const QString &notesFolder)
{
    // Flat but for a dotted diagonal, so that the file stays small while
    // its decoded picture would take 120 MB.
    QByteArray png;
    {
        QImage huge(5600, 5600, QImage::Format_RGB32);
        huge.fill(QColor(90, 90, 90));
        for (int i = 0; i < huge.width(); i += 7)
            huge.setPixel(i, i, qRgb(255, 0, 0));
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
    }
    makeGameFolder(hostileFolder, png);
    std::printf("Hostile pictures: seven thumbnails of 5600 x 5600 pixels, %lld KB each\n",
                static_cast<long long>(png.size() / 1000));

    const QByteArray inflating
        = InflatingPng::make(QSize(GameData::thumbnailWidth, GameData::thumbnailHeight), 8'000'000);
    makeGameFolder(inflatingFolder, inflating);
    std::printf("Inflating pictures: seven thumbnails whose header gives %d x %d pixels, %lld KB "
                "each, inflating to some %lld GB\n",
                GameData::thumbnailWidth, GameData::thumbnailHeight,
                static_cast<long long>(inflating.size() / 1000),
                static_cast<long long>(inflating.size() * 1032 / 1'000'000'000));

    makeNotesFolder(notesFolder);
}

void makeNotesFolder(const QString &folder)
{
    // The demo's pictures, the sheet as a PNG, each with its notes.
    QByteArray sheet;
    {
        QImage picture;
        picture.loadFromData(demoBytes(QLatin1String(GameData::viseurSheetFile)));
        QBuffer buffer(&sheet);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const QByteArray thumbnail = withInflatingNotes(
        demoBytes(GameData::thumbnailFile(QLatin1String(GameData::weaponClasses[0].models[0]))));
    makeGameFolder(folder, thumbnail, withInflatingNotes(sheet));
    std::printf("Inflating notes: the demo's thumbnails and crosshair sheet, each with a zTXt and "
                "an iTXt chunk inflating to some 8 MB, %lld KB each thumbnail\n",
                static_cast<long long>(thumbnail.size() / 1000));
}

QStringList makeHistoryFolders(const QString &folder)
{
    const QByteArray thumbnail
        = demoBytes(GameData::thumbnailFile(QLatin1String(GameData::weaponClasses[0].models[0])));
    QStringList folders;
    for (const int copies : { 0, 1, 100, 10'000 }) {
        const QString game = folder + QStringLiteral("/historique-%1").arg(copies);
        makeGameFolder(game, thumbnail);
        QFile settings(game + QLatin1Char('/') + QLatin1String(Config::FileName));
        const QByteArray bytes = ConfigWriter::write(Config(QString()));
        writeBytes(settings.fileName(), bytes);
        folders.append(game);
        if (copies == 0)
            continue;
        // The start keeps the file's own copy, the newest; the older copies
        // are written as the history names them, past its bound, as a
        // history of thousands of files that some program left would be.
        const QString history = PlayerFolder(game).historyFolder();
        SettingsHistory(history).keepAtStart(settings.fileName(), Config(settings.fileName()));
        const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-1);
        for (int i = 1; i < copies; ++i) {
            const QString time = first.addSecs(-i).toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
            writeBytes(history
                           + QStringLiteral("/%1-%1-editeur-%2.ini")
                                 .arg(time)
                                 .arg(i, 16, 16, QLatin1Char('0')),
                       bytes);
        }
    }
    std::printf("Histories: none, the settings file's own copy, 100 copies and 10,000 copies\n");
    return folders;
}
