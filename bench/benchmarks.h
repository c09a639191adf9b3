#pragma once

#include <QList>
#include <QString>

class SummaryReporter;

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

// Registers building and showing the window on the demo game folder, against
// a bare widget holding the same widgets.
void registerWindowBenchmarks();

// Reads the file once with the named reader ("editor" or "baseline") and
// prints the peak resident memory of the process, in KiB. Run in a child
// process of its own for each reader.
int printPeakMemory(const char *reader, const char *path);

// Starts one child per reader and file and prints their peak memory, for
// the files whose loading was measured.
void comparePeakMemory(const QList<SettingsFile> &files, const SummaryReporter &reporter);
