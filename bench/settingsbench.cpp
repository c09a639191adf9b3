/*
 * Times loading and saving the settings file with the editor's classes against plainer code, and
 * compares the peak memory of the two readers. One table of readers serves both: it gives the load
 * benchmarks their names and functions, and comparePeakMemory() starts this program again for each
 * entry, where printPeakMemory() finds the reader by name, loads once and prints the peak. The
 * files have to be written before the benchmarks run. The save benchmarks move the whole process
 * into their folder, because they use Config::FileName as a relative path.
 */
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include "benchmarks.h"
#include "settings/config.h"
#include "settings/configwriter.h"
#include "summaryreporter.h"
#include "tests/playerfoldertest.h"

namespace {

// A Config made from this path holds the defaults, as long as the working directory has no file of
// that name.
constexpr char noFile[] = "no such file";

// The plain C reading the editor's loading is measured against: fgets into
// a 1024-byte buffer and strtok on the delimiters, keeping no token.
long readWithStdio(const char *path)
{
    std::FILE *file = std::fopen(path, "r");
    if (!file)
        return -1;
    long tokens = 0;
    char line[1024];
    // A line of more than 1023 characters arrives in pieces, and a token cut between two of them
    // counts twice.
    while (std::fgets(line, sizeof line, file)) {
        for (char *token = std::strtok(line, " ,=\n\r"); token;
             token = std::strtok(nullptr, " ,=\n\r"))
            ++tokens;
    }
    std::fclose(file);
    return tokens;
}

void loadWithEditor(const char *path)
{
    const Config config(path);
    benchmark::DoNotOptimize(config);
}

void loadWithStdio(const char *path)
{
    // The count is handed over so that the compiler cannot drop the parsing as unused.
    benchmark::DoNotOptimize(readWithStdio(path));
}

struct Reader
{
    const char *name;
    void (*load)(const char *path);
};

// The order matters: comparePeakMemory() takes the first entry for the editor and the second for
// the baseline.
const Reader readers[] = {
    { "editor", loadWithEditor },
    { "baseline", loadWithStdio },
};

const Reader *findReader(const char *name)
{
    for (const Reader &reader : readers) {
        if (std::strcmp(reader.name, name) == 0)
            return &reader;
    }
    return nullptr;
}

std::string loadName(const SettingsFile &file, const Reader &reader)
{
    // Gives names such as load/1MiB/editor. comparePeakMemory() builds the same name to ask
    // whether the benchmark ran, so both have to go through here.
    return "load/" + file.name.toStdString() + '/' + reader.name;
}

void load(benchmark::State &state, const Reader *reader, const SettingsFile &file)
{
    const QByteArray path = QFile::encodeName(file.path);
    for (auto _ : state)
        reader->load(path.constData());
    state.SetBytesProcessed(state.iterations() * file.size);
}

// The save reads the file again, then commits a whole new file, as the
// editor does; the baseline writes the same bytes durably in plain C: a new
// file, written, synced to disk and renamed over the old one.
void saveWithEditor(benchmark::State &state, const QString &folder)
{
    QDir::setCurrent(folder);
    // Loaded once, ahead of the loop: the time is that of save() alone.
    Config config(Config::FileName);
    for (auto _ : state) {
        if (!config.save()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * ConfigWriter::write(config).size());
}

// The save as it was before editors took turns and looked at the file
// again before the rename: the file read again, then one QSaveFile.
void saveUnguarded(benchmark::State &state, const QString &folder)
{
    QDir::setCurrent(folder);
    const QByteArray bytes = ConfigWriter::write(Config(noFile));
    for (auto _ : state) {
        const Config again(Config::FileName);
        // The bytes go to a temporary file, which commit() renames over the settings file; a new
        // object is needed for each turn.
        QSaveFile file(QLatin1String(Config::FileName));
        if (!again.loadError().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || file.write(bytes) != bytes.size() || !file.commit()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void saveWithPlainC(benchmark::State &state, const QString &folder)
{
    QDir::setCurrent(folder);
    const QByteArray bytes = ConfigWriter::write(Config(noFile));
    const QByteArray newFile = QByteArray(Config::FileName) + ".new";
    for (auto _ : state) {
        // The order makes the write durable: the data are synced before the rename, so that the
        // old name does not come to stand for a file whose bytes are not on the disk yet. The new
        // file lies beside the old one, as a rename cannot cross file systems.
        const int file = ::open(newFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || ::write(file, bytes.constData(), size_t(bytes.size())) != bytes.size()
            || ::fsync(file) != 0 || ::close(file) != 0
            || std::rename(newFile.constData(), Config::FileName) != 0) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

// The kernel's high-water mark for the whole process, which does not fall when memory is freed;
// hence a process of its own for each reader and file. It is -1 where /proc does not give it.
qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From "VmHWM:   12345 kB" the label's six characters and the blanks go, and the first
        // word left is 12345.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 childPeakMemoryKiB(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList { QStringLiteral("--peak-memory") } + arguments);
    // Waits without a time limit, as the largest files may take long.
    child.waitForFinished(-1);
    bool ok = false;
    const qint64 peak = child.readAllStandardOutput().trimmed().toLongLong(&ok);
    // A child that did not start leaves no output, so the number does not parse and the result is
    // -1, the same as after a crash or a non-zero exit code.
    return ok && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? peak : -1;
}

QList<SettingsFile> makeSettingsFiles(const QString &folder)
{
    // The sizes players' files have: the defaults' 346 bytes, and 460 with
    // longer server names.
    const QByteArray canonical = ConfigWriter::write(Config(noFile));
    // Both names come to 72 characters: 6 + 63 + 3 for the chat server and 4 + 65 + 3 for the
    // other.
    Config longerNames(noFile);
    longerNames.setChatServer(QStringLiteral("tchat.") + QString(63, QLatin1Char('t'))
                              + QStringLiteral(".fr"));
    longerNames.setXmlServer(QStringLiteral("xml.") + QString(65, QLatin1Char('x'))
                             + QStringLiteral(".fr"));
    const QByteArray player = ConfigWriter::write(longerNames);
    // The large files repeat the defaults' bytes.
    const struct
    {
        const char *name;
        qint64 size;
        const QByteArray *content;
    } sizes[] = {
        { "canonical", canonical.size(), &canonical }, { "player", player.size(), &player },
        { "1MiB", qint64(1) << 20, &canonical },       { "16MiB", qint64(16) << 20, &canonical },
        { "64MiB", qint64(64) << 20, &canonical },
    };
    QList<SettingsFile> files;
    for (const auto &size : sizes) {
        const QString path
            = QDir(folder).filePath(QLatin1String(size.name) + QLatin1String(".ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        const QByteArray &copy = *size.content;
        // The last copy is cut to reach the exact size: at 346 bytes a copy, 1 MiB takes 3,030
        // whole ones and the first 196 bytes of another.
        for (qint64 left = size.size; left > 0; left -= copy.size())
            file.write(copy.constData(), std::min(left, qint64(copy.size())));
        files.append({ QLatin1String(size.name), path, size.size });
    }
    return files;
}

void registerSettingsBenchmarks(const QList<SettingsFile> &files, const QString &saveFolder)
{
    for (const SettingsFile &file : files) {
        for (const Reader &reader : readers) {
            registerMeasure(loadName(file, reader).c_str(), benchmark::kMicrosecond, load, &reader,
                            file);
        }
    }
    QDir(saveFolder).mkpath(QStringLiteral("data"));
    // The editor's save is registered under two names, so that each baseline has an editor's
    // measure with the same prefix.
    registerMeasure("save/canonical/editor", benchmark::kMicrosecond, saveWithEditor, saveFolder);
    registerMeasure("save/canonical/baseline", benchmark::kMicrosecond, saveWithPlainC, saveFolder);
    registerMeasure("save/unguarded/editor", benchmark::kMicrosecond, saveWithEditor, saveFolder);
    registerMeasure("save/unguarded/baseline", benchmark::kMicrosecond, saveUnguarded, saveFolder);
}

int printPeakMemory(const char *readerName, const char *path)
{
    const Reader *reader = findReader(readerName);
    if (!reader)
        return 2;
    // main() comes here before it makes an application object, so the peak does not include one.
    reader->load(path);
    std::printf("%lld\n", peakMemoryKiB());
    return 0;
}

void comparePeakMemory(const QList<SettingsFile> &files, const SummaryReporter &reporter)
{
    std::printf("\nPeak resident memory of a process that loads the file once (VmHWM):\n");
    for (const SettingsFile &file : files) {
        // Files whose editor load did not run, for instance because a filter left it out, start no
        // child processes.
        if (!reporter.hasRun(loadName(file, readers[0])))
            continue;
        qint64 peak[std::size(readers)];
        for (std::size_t i = 0; i < std::size(readers); ++i)
            peak[i] = childPeakMemoryKiB({ QLatin1String(readers[i].name), file.path });
        if (peak[0] < 0 || peak[1] < 0) {
            std::printf("  %-10s not measurable here\n", qPrintable(file.name));
            continue;
        }
        // The target is only printed beside the difference; it changes neither the flow nor the
        // exit code.
        std::printf("  %-10s editor %7lld KiB, baseline %7lld KiB, difference %+6lld KiB "
                    "(target at most +8192)\n",
                    qPrintable(file.name), peak[0], peak[1], peak[0] - peak[1]);
    }
}
