#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include "settings/config.h"
#include "settings/configwriter.h"
#include "tests/playerfoldertest.h"

// Races saves of one settings file and counts the changes they lose:
//
//   saverace editors ROUNDS   two editors, each changing a setting of its
//                             own and saving it ROUNDS times at once
//   saverace writer-race WRITES
//                             an editor saving over and over while another
//                             program (the game, say) writes the file WRITES
//                             times, each time a new file renamed over it
//
// in a game folder of its own, with a player's folder of its own. It prints
// one line, "lost N of M", and ends with 0, or 1 when a process failed.
namespace {

// An editor: changes its setting to the round's number and saves, then
// checks that the file holds its own last value and never goes back on
// the other editor's. Prints the number of changes it saw lost.
int editor(int which, int rounds)
{
    Config config(Config::FileName);
    int lost = 0;
    int otherSeen = 0;
    for (int round = 1; rounds < 0 || round <= rounds; ++round) {
        if (which == 0)
            config.setMouseSensitivity(round);
        else
            config.setFpsLimit(round);
        QString error;
        if (!config.save(&error)) {
            // Against a writer that never stops, a refusal is the player's
            // cue to try again.
            if (rounds < 0)
                continue;
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        const Config onDisk(Config::FileName);
        if (!onDisk.loadError().isEmpty())
            continue; // Windows refused it while the other editor renamed its file
        const int own = which == 0 ? onDisk.getMouseSensitivity() : onDisk.getFpsLimit();
        const int other = which == 0 ? onDisk.getFpsLimit() : onDisk.getMouseSensitivity();
        if (own < round)
            ++lost;
        if (other < otherSeen)
            ++lost;
        otherSeen = std::max(other, otherSeen);
    }
    std::printf("%d\n", lost);
    return 0;
}

// Another program: reads the file, writes it again with its own setting
// one higher, by a new file renamed over it, a few times a second or up to
// a thousand. A value lower than its last one was written over by an older
// one: that write was lost.
int writer(int writes)
{
    int lost = 0;
    for (int write = 1; write <= writes; ++write) {
        QThread::usleep(QRandomGenerator::global()->bounded(4000));
        Config seen(Config::FileName);
        if (!seen.loadError().isEmpty()) {
            --write;
            continue;
        }
        if (seen.getRefreshRate() < write - 1)
            ++lost;
        seen.setRefreshRate(write);
        const QByteArray bytes = ConfigWriter::write(seen);
        for (;;) {
            QSaveFile file(QLatin1String(Config::FileName));
            if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                && file.commit())
                break;
            QThread::msleep(1); // Windows: the editor has it open
        }
    }
    std::printf("%d\n", lost);
    return 0;
}

struct Run
{
    QProcess process;
    int lost = -1;
};

bool start(Run &run, const QStringList &arguments)
{
    run.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process.start(QCoreApplication::applicationFilePath(), arguments);
    return run.process.waitForStarted();
}

bool finish(Run &run)
{
    if (!run.process.waitForFinished(-1) || run.process.exitStatus() != QProcess::NormalExit
        || run.process.exitCode() != 0)
        return false;
    bool read = false;
    run.lost = run.process.readAllStandardOutput().trimmed().toInt(&read);
    return read;
}

int raceHere(const QString &kind, int count)
{
    {
        // The settings that the editors and the writer count start below
        // any value they write.
        Config first(Config::FileName);
        first.setMouseSensitivity(0);
        first.setFpsLimit(0);
        first.setRefreshRate(0);
        if (!first.save())
            return 1;
    }
    if (kind == QLatin1String("editors")) {
        Run editors[2];
        for (int which = 0; which < 2; ++which) {
            if (!start(
                    editors[which],
                    { QStringLiteral("editor"), QString::number(which), QString::number(count) }))
                return 1;
        }
        if (!finish(editors[0]) || !finish(editors[1]))
            return 1;
        const Config last(Config::FileName);
        const int missing = (last.getMouseSensitivity() != count) + (last.getFpsLimit() != count);
        std::printf("editors: lost %d of %d\n", editors[0].lost + editors[1].lost + missing,
                    2 * count);
        return 0;
    }
    Run editing;
    Run writing;
    if (!start(editing, { QStringLiteral("editor"), QStringLiteral("0"), QStringLiteral("-1") })
        || !start(writing, { QStringLiteral("writer"), QString::number(count) }))
        return 1;
    const bool written = finish(writing);
    // An editor that stopped before the writer (a save refused) raced less.
    if (editing.process.state() != QProcess::Running)
        return 1;
    editing.process.kill();
    editing.process.waitForFinished(-1);
    if (!written)
        return 1;
    // The editor's last save took the writer's last value or lost it.
    const Config last(Config::FileName);
    std::printf("writer: lost %d of %d\n", writing.lost + (last.getRefreshRate() != count), count);
    return 0;
}

int race(const QString &kind, int count)
{
    const QTemporaryDir game;
    if (!game.isValid() || !QDir(game.path()).mkpath(QStringLiteral("data"))
        || !QDir::setCurrent(game.path()))
        return 1;
    const int outcome = raceHere(kind, count);
    QDir::setCurrent(QDir::tempPath()); // Windows removes no folder a program works in
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("editor"))
        return editor(arguments[2].toInt(), arguments[3].toInt());
    if (arguments.size() == 3 && arguments[1] == QLatin1String("writer"))
        return writer(arguments[2].toInt());
    if (arguments.size() == 3
        && (arguments[1] == QLatin1String("editors")
            || arguments[1] == QLatin1String("writer-race")))
        return race(arguments[1], arguments[2].toInt());
    std::fprintf(stderr, "usage: saverace editors ROUNDS | saverace writer-race WRITES\n");
    return 2;
}
