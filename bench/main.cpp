// The editor's benchmarks: loading and saving the settings file against
// plain C stdio, building the window against a bare widget holding the same
// widgets, and building it on hostile pictures against building it on the
// demo folder. Google Benchmark's options apply; a summary of the ratios, the
// window's first paint against the bare widget's in processes of their own
// and the peak memory of each reader and of the window follow the report.
// Every mode keeps the editor's own files in a player's folder of its own,
// as the tests do, never in the player's real one.

#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "benchmarks.h"
#include "firstpaint.h"
#include "gamefolders.h"
#include "offscreen.h"
#include "summaryreporter.h"
#include "tests/playerfoldertest.h"

int main(int argc, char **argv)
{
    const bool peakMemory = argc == 4 && std::strcmp(argv[1], "--peak-memory") == 0;
    const bool window
        = peakMemory && (std::strcmp(argv[2], "window") == 0 || std::strcmp(argv[2], "bare") == 0);
    if (peakMemory && !window)
        return printPeakMemory(argv[2], argv[3]);

    useOffscreenPlatform();
    QApplication app(argc, argv);
    if (peakMemory)
        return printWindowPeakMemory(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], FirstPaint::childOption) == 0)
        return FirstPaint::runChild(argv[2], argv[3], argv[4]);
    // The game folders of the window's measures, kept for a run of the
    // start alone under a profiler: historique-0 has no history yet.
    if (argc == 3 && std::strcmp(argv[1], "--game-folders") == 0) {
        const QString folder = QFile::decodeName(argv[2]);
        makeNotesFolder(folder + QStringLiteral("/notes"));
        std::printf("%s/notes\n", qPrintable(folder));
        for (const QString &game : makeHistoryFolders(folder))
            std::printf("%s\n", qPrintable(game));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("cannot create a temporary folder");
    const QList<SettingsFile> files = makeSettingsFiles(folder.path());
    registerSettingsBenchmarks(files, folder.filePath(QStringLiteral("save")));
    registerProfileBenchmarks(folder.filePath(QStringLiteral("profils")));
    const QString hostileFolder = folder.filePath(QStringLiteral("hostile"));
    const QString inflatingFolder = folder.filePath(QStringLiteral("inflating"));
    const QString notesFolder = folder.filePath(QStringLiteral("notes"));
    makeHostileFolders(hostileFolder, inflatingFolder, notesFolder);
    registerWindowBenchmarks(hostileFolder, inflatingFolder, notesFolder);
    registerHistoryBenchmarks(makeHistoryFolders(folder.path()));

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    compareColdFirstPaints(notesFolder, reporter);
    comparePeakMemory(files, reporter);
    compareWindowPeakMemory(hostileFolder, reporter);
    benchmark::Shutdown();
    return 0;
}
