// The editor's benchmarks: loading and saving the settings file against
// plain C stdio, building the window against a bare widget holding the same
// widgets, and building it on hostile pictures against building it on the
// demo folder. Google Benchmark's options apply; a summary of the ratios and
// the peak memory of each reader and of the window follow the report.

#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "benchmarks.h"
#include "summaryreporter.h"

namespace {

QtMessageHandler qtMessageHandler = nullptr;

// The offscreen platform warns each time a window with fixed-size children
// is shown, hundreds of times per benchmark.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
        qtMessageHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    const bool peakMemory = argc == 4 && std::strcmp(argv[1], "--peak-memory") == 0;
    const bool window
        = peakMemory && (std::strcmp(argv[2], "window") == 0 || std::strcmp(argv[2], "bare") == 0);
    if (peakMemory && !window)
        return printPeakMemory(argv[2], argv[3]);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessageHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    if (peakMemory)
        return printWindowPeakMemory(argv[2], argv[3]);
    // The game folders of the history's measures, kept for a run of the
    // start alone under a profiler: historique-0 has no history yet.
    if (argc == 3 && std::strcmp(argv[1], "--history-folders") == 0) {
        for (const QString &game : makeHistoryFolders(QFile::decodeName(argv[2])))
            std::printf("%s\n", qPrintable(game));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("cannot create a temporary folder");
    // The histories of the game folders below go to a player's folder of
    // the run's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("joueur"))));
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
    comparePeakMemory(files, reporter);
    compareWindowPeakMemory(hostileFolder, reporter);
    benchmark::Shutdown();
    return 0;
}
