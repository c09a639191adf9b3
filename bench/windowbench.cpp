#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QStringList>

#include "app/config_window.h"
#include "barecopy.h"
#include "benchmarks.h"
#include "firstpaint.h"
#include "gamefolder.h"
#include "keymap/keycap.h"
#include "keymap/keymapview.h"
#include "keymap/keymapwindow.h"
#include "keys/frenchkeyboard.h"
#include "keys/mouse.h"
#include "paintwatcher.h"
#include "summaryreporter.h"

namespace {

const QString demoFolder = QStringLiteral(TAVRENOX_DEMO_DIR);

// The bare copy of the window on the demo folder, made once the first time
// a window is measured, after one window and one copy were painted: the
// one-off costs of the process (the font database, the style, the
// platform's first window) go before either side is timed.
const BareCopy &warmBareCopy()
{
    static const BareCopy copy = [] {
        BareCopy warm = FirstPaint::readBareCopy(demoFolder);
        FirstPaint::warmUp();
        const GameFolder folder(demoFolder);
        FirstPaint::paintedWindow();
        FirstPaint::paintedBareCopy(warm);
        return warm;
    }();
    return copy;
}

void buildWindow(benchmark::State &state, const QString &folderPath)
{
    warmBareCopy();
    const GameFolder folder(folderPath);
    for (auto _ : state) {
        {
            const std::unique_ptr<ConfigWindow> window = FirstPaint::paintedWindow();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void buildBareWidget(benchmark::State &state)
{
    const BareCopy &copy = warmBareCopy();
    if (!copy.isValid()) {
        state.SkipWithError("the window holds a widget kind the benchmark cannot copy");
        return;
    }
    for (auto _ : state) {
        {
            const std::unique_ptr<QWidget> bare = FirstPaint::paintedBareCopy(copy);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["widgets"] = double(copy.count());
}

// The window shown on the demo folder, with its "Plan du clavier" button;
// none, and the benchmark's error, where the window has no such button.
struct WindowWithMapButton
{
    explicit WindowWithMapButton(benchmark::State &state)
        : folder(demoFolder)
    {
        showAndPaint(window);
        button = window.findChild<QPushButton *>(QStringLiteral("keyMapButton"));
        if (!button)
            state.SkipWithError("the window has no \"Plan du clavier\" button");
    }

    const GameFolder folder;
    ConfigWindow window;
    QPushButton *button = nullptr;
};

// Clicks the button and runs the event loop until a keyboard map has been
// painted once. Kept out of line, so that an instruction count can be taken
// of it alone (valgrind --tool=callgrind --toggle-collect=*clickAndPaintMap*).
Q_NEVER_INLINE void clickAndPaintMap(QPushButton *button)
{
    // The first paint of a keyboard map, wherever it comes from.
    PaintWatcher<KeyMapWindow> watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    button->click();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&watcher);
}

// From the click on "Plan du clavier" to the map's first paint, the map
// made anew each time, as at its first opening.
void openKeyMap(benchmark::State &state)
{
    WindowWithMapButton shown(state);
    if (!shown.button)
        return;
    for (auto _ : state) {
        clickAndPaintMap(shown.button);
        state.PauseTiming();
        KeyMapWindow *map = shown.window.findChild<KeyMapWindow *>();
        map->deleteLater();
        QCoreApplication::sendPostedEvents(map, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A key of the map: its place in the map's window and its legend.
struct PlainKey
{
    QRect place;
    QString legend;
};

// Shows a window of plain buttons and runs the event loop until it has been
// painted once; out of line for the same reason as clickAndPaintMap.
Q_NEVER_INLINE void showAndPaintPlainKeys(QWidget &bare, const QSize &size,
                                          const QList<PlainKey> &keys)
{
    bare.resize(size);
    for (const PlainKey &key : keys)
        (new QPushButton(key.legend, &bare))->setGeometry(key.place);
    showAndPaint(bare);
}

// What the map costs against the least a window of its keys could: a window
// of the map's size as it opens, with one plain push button per cap, in the
// cap's place, with the key's legend.
void buildPlainKeys(benchmark::State &state)
{
    WindowWithMapButton shown(state);
    if (!shown.button)
        return;
    clickAndPaintMap(shown.button);
    const KeyMapWindow *map = shown.window.findChild<KeyMapWindow *>();
    QStringList legends;
    for (const FrenchKeyboard::Key &key : FrenchKeyboard::keys)
        legends << QString::fromUtf8(key.legend);
    for (const Mouse::Button &mouseButton : Mouse::buttons)
        legends << QString::fromUtf8(mouseButton.legend);
    const QList<KeyCap *> caps = map->view()->caps();
    if (caps.size() != legends.size()) {
        state.SkipWithError("the map has another number of caps than of keys and buttons");
        return;
    }
    QList<PlainKey> keys;
    for (int i = 0; i < caps.size(); ++i)
        keys.append({ QRect(caps[i]->mapTo(map, QPoint(0, 0)), caps[i]->size()), legends[i] });
    const QSize size = map->size();
    for (auto _ : state) {
        {
            QWidget bare;
            showAndPaintPlainKeys(bare, size, keys);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["buttons"] = double(keys.size());
}

} // namespace

void registerHistoryBenchmarks(const QStringList &historyFolders)
{
    // A history that is none before the first start holds the file's own
    // copy from then on: that is the baseline of every later start.
    registerMeasure("window/history-100/editor", benchmark::kMillisecond, buildWindow,
                    historyFolders[2]);
    registerMeasure("window/history-100/baseline", benchmark::kMillisecond, buildWindow,
                    historyFolders[1]);
    registerMeasure("window/history-10000/editor", benchmark::kMillisecond, buildWindow,
                    historyFolders[3]);
    registerMeasure("window/history-10000/baseline", benchmark::kMillisecond, buildWindow,
                    historyFolders[1]);
}

void registerWindowBenchmarks(const QString &hostileFolder, const QString &inflatingFolder,
                              const QString &notesFolder)
{
    registerMeasure("window/demo/editor", benchmark::kMillisecond, buildWindow, demoFolder);
    registerMeasure("window/demo/baseline", benchmark::kMillisecond, buildBareWidget);
    // Notes that would inflate for a quarter of a second each, on every
    // picture: the window paints as soon as the bare one.
    registerMeasure("window/notes/editor", benchmark::kMillisecond, buildWindow, notesFolder);
    registerMeasure("window/notes/baseline", benchmark::kMillisecond, buildBareWidget);
    // The hostile pictures must cost about nothing: the window on the demo
    // folder is what the window on them is held against.
    registerMeasure("window/hostile/editor", benchmark::kMillisecond, buildWindow, hostileFolder);
    registerMeasure("window/hostile/baseline", benchmark::kMillisecond, buildWindow, demoFolder);
    // The same for pictures whose compressed data would inflate for seconds.
    registerMeasure("window/inflating/editor", benchmark::kMillisecond, buildWindow,
                    inflatingFolder);
    registerMeasure("window/inflating/baseline", benchmark::kMillisecond, buildWindow, demoFolder);
    // Opening the keyboard map, against a window of as many plain buttons.
    registerMeasure("window/keymap/editor", benchmark::kMillisecond, openKeyMap);
    registerMeasure("window/keymap/baseline", benchmark::kMillisecond, buildPlainKeys);
}

int printWindowPeakMemory(const char *kind, const char *folder)
{
    const bool bare = std::strcmp(kind, "bare") == 0;
    if (FirstPaint::measureOnce(bare ? FirstPaint::Side::Bare : FirstPaint::Side::Window,
                                QFile::decodeName(folder), demoFolder)
        < 0)
        return 1;
    std::printf("%lld\n", static_cast<long long>(peakMemoryKiB()));
    return 0;
}

void compareColdFirstPaints(const QString &notesFolder, const SummaryReporter &reporter)
{
    if (!reporter.hasRun("window/demo/editor"))
        return;
    constexpr int repetitions = 15;
    std::printf("\nThe window against its bare copy, each shown once in a process of its own "
                "after the same warm-up (median of %d processes each, ± its standard error):\n",
                repetitions);
    FirstPaint::compare("window/demo", demoFolder, demoFolder, repetitions);
    FirstPaint::compare("window/notes", notesFolder, demoFolder, repetitions);
}

void compareWindowPeakMemory(const QString &hostileFolder, const SummaryReporter &reporter)
{
    if (!reporter.hasRun("window/hostile/editor"))
        return;
    const qint64 demo = childPeakMemoryKiB({ QStringLiteral("window"), demoFolder });
    const qint64 hostile = childPeakMemoryKiB({ QStringLiteral("window"), hostileFolder });
    std::printf("\nPeak resident memory of a process that shows the window once (VmHWM):\n");
    if (demo < 0 || hostile < 0) {
        std::printf("  not measurable here\n");
        return;
    }
    std::printf("  demo folder %7lld KiB, hostile pictures %7lld KiB, difference %+6lld KiB\n",
                static_cast<long long>(demo), static_cast<long long>(hostile),
                static_cast<long long>(hostile - demo));
}
