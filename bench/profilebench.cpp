// Applying a keys profile to a game folder from the command line, against
// copying a whole settings file over the game's, as organisers do without it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "benchmarks.h"
#include "commandline/commandline.h"
#include "profiles/profile.h"
#include "settings/config.h"
#include "settings/configwriter.h"

namespace {

// Two records that differ in their keys only, so that every application
// changes the file.
Config withJumpOn(int code)
{
    Config record { QString() };
    QVector<int> keys = record.getKeys();
    keys[4] = code;
    record.setKeys(keys);
    return record;
}

// Writes two profiles that hold the keys only, then applies them in turns through run() in this
// process, so that no process start is timed.
void applyWithEditor(benchmark::State &state, const QString &folder)
{
    const QString game = QDir(folder).filePath(QStringLiteral("jeu"));
    QDir(game).mkpath(QStringLiteral("data"));
    // The library may call this function several times with more iterations; each call starts
    // again without a settings file.
    QFile::remove(QDir(game).filePath(QLatin1String(Config::FileName)));
    QString profiles[2];
    for (int i = 0; i < 2; ++i) {
        profiles[i] = QDir(folder).filePath(QStringLiteral("touches-%1.ini").arg(i));
        QString error;
        // An error reported here, ahead of the loop, makes the loop below run no iteration.
        if (!Profile::of(withJumpOn(i ? 67 : 32), ProfileParts::Touches).write(profiles[i], &error))
            state.SkipWithError("the profile could not be written");
    }
    // The callback drops what it is given, so it adds no printing to the time.
    CommandLine commandLine([](bool, const QString &) {});
    int turn = 0;
    for (auto _ : state) {
        // The turn flips before it is used: touches-1 is applied first, then touches-0, so that no
        // application finds its own keys already in the file.
        const QStringList arguments { QStringLiteral("tavrenox-config"),
                                      QStringLiteral("--appliquer"), profiles[turn ^= 1],
                                      QStringLiteral("--dossier"), game };
        if (commandLine.run(arguments) != CommandLine::Done) {
            state.SkipWithError("the profile was not applied");
            break;
        }
    }
}

// The two sources hold the same records as the profiles above, but as whole settings files,
// written before the timing starts.
void copyWholeFile(benchmark::State &state, const QString &folder)
{
    const QString game = QDir(folder).filePath(QStringLiteral("copie"));
    QDir(game).mkpath(QStringLiteral("data"));
    const QString target = QDir(game).filePath(QLatin1String(Config::FileName));
    QString sources[2];
    for (int i = 0; i < 2; ++i) {
        sources[i] = QDir(folder).filePath(QStringLiteral("config-%1.ini").arg(i));
        QFile file(sources[i]);
        const QByteArray bytes = ConfigWriter::write(withJumpOn(i ? 67 : 32));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("the settings file could not be written");
    }
    int turn = 0;
    for (auto _ : state) {
        // QFile::copy() does not overwrite, so the old file has to go first. The result is
        // ignored, since the first turn may find nothing to remove.
        QFile::remove(target);
        if (!QFile::copy(sources[turn ^= 1], target)) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
}

} // namespace

void registerProfileBenchmarks(const QString &folder)
{
    QDir().mkpath(folder);
    registerMeasure("apply/keys/editor", benchmark::kMicrosecond, applyWithEditor, folder);
    registerMeasure("apply/keys/baseline", benchmark::kMicrosecond, copyWholeFile, folder);
}
