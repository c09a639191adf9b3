/*
 * Times the editor's window against its bare copy, from construction to first paint. compareWarm()
 * repeats both sides in this process; compare() starts a new process for each side and round,
 * where runChild() measures once with measureOnce() and prints the milliseconds that
 * childMilliseconds() reads back. Both gather one list of times per side and end in
 * printComparison(). The toolkit is warmed up before a timing starts, so that neither side pays
 * alone for its first widgets.
 */
#include "firstpaint.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include "app/config_window.h"
#include "barecopy.h"
#include "gamefolder.h"
#include "paintwatcher.h"
#include "ratio.h"

namespace FirstPaint {

// Kept out of line so that the function keeps a name of its own in a profile: callgrind is told to
// count by it.
Q_NEVER_INLINE std::unique_ptr<ConfigWindow> paintedWindow()
{
    auto window = std::make_unique<ConfigWindow>();
    showAndPaint(*window);
    return window;
}

Q_NEVER_INLINE std::unique_ptr<QWidget> paintedBareCopy(const BareCopy &copy)
{
    std::unique_ptr<QWidget> bare = copy.make();
    showAndPaint(*bare);
    return bare;
}

// The folder is made before the window and so outlives it. The window is built but not shown, and
// the copy returned needs neither.
BareCopy readBareCopy(const QString &demoFolder)
{
    const GameFolder folder(demoFolder);
    const ConfigWindow window;
    return BareCopy(window);
}

void warmUp()
{
    showAndPaint(*BareCopy::makeOneOfEachKind());
}

namespace {

// The milliseconds from the start of the side's construction to its first
// paint, the window in the working directory's game folder.
double timedOnce(Side side, const BareCopy *copy)
{
    // The copy is used for the bare side alone and may be null for the window.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> shown;
    if (side == Side::Bare)
        shown = paintedBareCopy(*copy);
    else
        shown = paintedWindow();
    // Read while the widget still exists, so its destruction is not counted; 2,500,000 ns give
    // 2.5.
    return double(timer.nsecsElapsed()) / 1e6;
}

void printComparison(const char *name, const std::vector<double> &window,
                     const std::vector<double> &bare)
{
    const Ratio::Sample windowSample = Ratio::of(window);
    const Ratio::Sample bareSample = Ratio::of(bare);
    const Ratio::Value ratio = Ratio::between(windowSample, bareSample);
    // The limit given to the verdict is the one the text names: change both together.
    std::printf("  %-22s window %7.2f%s ms, bare %7.2f%s ms, ratio %.3f%s (target at most 1: "
                "%s)\n",
                name, windowSample.median, Ratio::spreadText(windowSample.error, 2).c_str(),
                bareSample.median, Ratio::spreadText(bareSample.error, 2).c_str(), ratio.ratio,
                Ratio::spreadText(ratio.spread, 3).c_str(), Ratio::verdict(ratio, 1.0));
}

} // namespace

double measureOnce(Side side, const QString &gameFolder, const QString &demoFolder)
{
    std::optional<BareCopy> copy;
    // Reading the copy builds a whole window. The window's side must not do so, or its own window
    // would no longer be the first of the process.
    if (side == Side::Bare) {
        copy.emplace(readBareCopy(demoFolder));
        if (!copy->isValid())
            return -1;
    }
    warmUp();
    // The window is the game folder's; the bare copy has no folder of its own.
    std::optional<GameFolder> folder;
    // Made before the timer starts and kept until the time is taken, so the folder's own cost
    // stays out of it.
    if (side == Side::Window)
        folder.emplace(gameFolder);
    return timedOnce(side, copy ? &*copy : nullptr);
}

bool compareWarm(const char *name, const QString &gameFolder, const QString &demoFolder,
                 int repetitions)
{
    const BareCopy copy = readBareCopy(demoFolder);
    if (!copy.isValid())
        return false;
    warmUp();
    std::vector<double> window;
    std::vector<double> bare;
    // The first of each side pays what that side pays once in a process: it
    // is left out.
    for (int i = 0; i <= repetitions; ++i) {
        // The inner scope ends the game folder before the bare copy's turn, and outside both
        // timings.
        const double windowTime = [&] {
            const GameFolder folder(gameFolder);
            return timedOnce(Side::Window, nullptr);
        }();
        const double bareTime = timedOnce(Side::Bare, &copy);
        // With 5 repetitions six rounds run, and the last five count.
        if (i == 0)
            continue;
        window.push_back(windowTime);
        bare.push_back(bareTime);
    }
    printComparison(name, window, bare);
    return true;
}

int runChild(const char *side, const char *gameFolder, const char *demoFolder)
{
    const bool bare = std::strcmp(side, "bare") == 0;
    // An unknown side gives 2, apart from the 1 of a measure that failed.
    if (!bare && std::strcmp(side, "window") != 0)
        return 2;
    const double milliseconds
        = measureOnce(bare ? Side::Bare : Side::Window, QFile::decodeName(gameFolder),
                      QFile::decodeName(demoFolder));
    if (milliseconds < 0)
        return 1;
    // The number must be all that goes to the standard output, since the parent converts the whole
    // of it.
    std::printf("%.3f\n", milliseconds);
    return 0;
}

namespace {

// The milliseconds a child printed, or -1.
double childMilliseconds(const char *side, const QString &gameFolder, const QString &demoFolder)
{
    QProcess child;
    // The child's errors go straight to this program's, apart from the number.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                { QLatin1String(childOption), QLatin1String(side), gameFolder, demoFolder });
    child.waitForFinished(-1);
    bool ok = false;
    const double milliseconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
    // A child that did not start leaves an empty output, which does not convert, and so gives -1
    // like one that crashed or returned an error.
    return ok && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? milliseconds
                                                                                     : -1;
}

} // namespace

bool compare(const char *name, const QString &gameFolder, const QString &demoFolder,
             int repetitions)
{
    std::vector<double> window;
    std::vector<double> bare;
    for (int i = 0; i < repetitions; ++i) {
        // Taking turns, both sides see the same changes of the machine's load.
        const double windowTime = childMilliseconds("window", gameFolder, demoFolder);
        const double bareTime = childMilliseconds("bare", gameFolder, demoFolder);
        // One failure ends the comparison, and the rounds already timed are dropped.
        if (windowTime < 0 || bareTime < 0) {
            std::printf("  %-22s a process failed\n", name);
            return false;
        }
        window.push_back(windowTime);
        bare.push_back(bareTime);
    }
    printComparison(name, window, bare);
    return true;
}

} // namespace FirstPaint
