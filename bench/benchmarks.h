#pragma once

#include <utility>

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>
#include <QStringList>

class SummaryReporter;

// Registers a measure timed by the wall clock, in the unit.
template<typename... Arguments>
void registerMeasure(const char *name, benchmark::TimeUnit unit, Arguments &&...arguments)
{
    benchmark::RegisterBenchmark(name, std::forward<Arguments>(arguments)...)
        ->Unit(unit)
        ->UseRealTime();
}

// A settings file the loading benchmarks read.
struct SettingsFile
{
    QString name;
    QString path;
    qint64 size;
};

// Writes the file the editor saves for a record of defaults, and files of
// 1, 16 and 64 MiB made of copies of it, into the folder.
QList<SettingsFile> makeSettingsFiles(const QString &folder);

// Registers loading and saving, the editor's against plain C stdio.
void registerSettingsBenchmarks(const QList<SettingsFile> &files, const QString &saveFolder);

// Registers applying a keys profile with the command line, against copying a
// whole settings file over the game's, in a game folder made in the folder.
void registerProfileBenchmarks(const QString &folder);

// Registers building and showing the window with a history of 100 and of
// 10,000 copies, against the window with one of the file's own copy only.
void registerHistoryBenchmarks(const QStringList &historyFolders);

// Registers building and showing the window on the demo game folder, against
// a bare widget holding the same widgets, on the folder of inflating notes
// against that bare widget too, and on each other hostile folder, against
// the window on the demo folder.
void registerWindowBenchmarks(const QString &hostileFolder, const QString &inflatingFolder,
                              const QString &notesFolder);

// After the same warm-up for both (FirstPaint::warmUp), builds and shows
// the window once in the game folder, or with "bare" the bare copy of the
// window on the demo folder, and prints the peak resident memory of the
// process, in KiB. Run in a child process of its own, or under callgrind,
// which counts the window alone with --toggle-collect='*paintedWindow*' and
// the bare copy with --toggle-collect='*paintedBareCopy*'.
int printWindowPeakMemory(const char *kind, const char *folder);

// Compares the window's first paint with its bare copy's, each side cold in
// a process of its own, on the demo folder and on the notes, when the
// window was measured.
void compareColdFirstPaints(const QString &notesFolder, const SummaryReporter &reporter);

// Prints the peak memory of a child that shows the window on the demo folder
// and of one that shows it on the hostile folder, when the window was
// measured.
void compareWindowPeakMemory(const QString &hostileFolder, const SummaryReporter &reporter);

// The peak resident memory of this process (VmHWM, Linux only), in KiB;
// -1 where the system does not tell.
qint64 peakMemoryKiB();

// Starts this program again with --peak-memory and the arguments and returns
// the peak it prints, or -1.
qint64 childPeakMemoryKiB(const QStringList &arguments);

// Reads the file once with the named reader ("editor" or "baseline") and
// prints the peak resident memory of the process, in KiB. Run in a child
// process of its own for each reader.
int printPeakMemory(const char *reader, const char *path);

// Starts one child per reader and file and prints their peak memory, for
// the files whose loading was measured.
void comparePeakMemory(const QList<SettingsFile> &files, const SummaryReporter &reporter);
