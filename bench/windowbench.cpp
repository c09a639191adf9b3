#include <cstdio>
#include <cstring>
#include <memory>

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include "app/config_window.h"
#include "benchmarks.h"
#include "history/settingshistory.h"
#include "keymap/keycap.h"
#include "keymap/keymapview.h"
#include "keymap/keymapwindow.h"
#include "keys/frenchkeyboard.h"
#include "keys/mouse.h"
#include "settings/configwriter.h"
#include "settings/gamedata.h"
#include "settings/gamelocation.h"
#include "settings/playerfolder.h"
#include "summaryreporter.h"
#include "tests/inflatingpng.h"

namespace {

// Notes the first paint of a widget of the type among those it watches.
template<typename Painted = QWidget> class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<Painted *>(watched))
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the widget and runs the event loop until it has been painted once.
void showAndPaint(QWidget &widget)
{
    PaintWatcher<> watcher;
    widget.installEventFilter(&watcher);
    widget.show();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    widget.removeEventFilter(&watcher);
}

struct Kind
{
    const char *className;
    QWidget *(*copy)(const QWidget *original);
};

template<typename T> const T *as(const QWidget *widget)
{
    return static_cast<const T *>(widget);
}

// The widget kinds of the window, each copied with what it shows.
const Kind kinds[] = {
    { "QPushButton",
      [](const QWidget *w) -> QWidget * { return new QPushButton(as<QPushButton>(w)->text()); } },
    { "QCheckBox",
      [](const QWidget *w) -> QWidget * { return new QCheckBox(as<QCheckBox>(w)->text()); } },
    { "QLabel",
      [](const QWidget *w) -> QWidget * {
          // A label shows a text or a picture: setting a null picture would
          // clear the copied text.
          auto *label = new QLabel(as<QLabel>(w)->text());
          if (!as<QLabel>(w)->pixmap().isNull())
              label->setPixmap(as<QLabel>(w)->pixmap());
          return label;
      } },
    { "QGroupBox",
      [](const QWidget *w) -> QWidget * { return new QGroupBox(as<QGroupBox>(w)->title()); } },
    { "QComboBox",
      [](const QWidget *w) -> QWidget * {
          auto *combo = new QComboBox;
          for (int i = 0; i < as<QComboBox>(w)->count(); ++i)
              combo->addItem(as<QComboBox>(w)->itemText(i));
          return combo;
      } },
    { "QLineEdit",
      [](const QWidget *w) -> QWidget * { return new QLineEdit(as<QLineEdit>(w)->text()); } },
    { "QSlider", [](const QWidget *) -> QWidget * { return new QSlider(Qt::Horizontal); } },
    { "QSpinBox", [](const QWidget *) -> QWidget * { return new QSpinBox; } },
    { "QTabWidget", [](const QWidget *) -> QWidget * { return new QTabWidget; } },
    { "QScrollArea", [](const QWidget *) -> QWidget * { return new QScrollArea; } },
    { "QWidget", [](const QWidget *) -> QWidget * { return new QWidget; } },
};

const Kind *findKind(const QWidget *widget)
{
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass()) {
        for (const Kind &kind : kinds) {
            if (qstrcmp(meta->className(), kind.className) == 0)
                return &kind;
        }
    }
    return nullptr;
}

// The widgets the window's code creates, without the ones Qt's widgets
// make for themselves (the line edit of a spin box, the bar of a tab
// widget); tab pages count, as children of the tab widget, and so does the
// widget a scroll area holds.
void collectWidgets(const QWidget *parent, QList<const QWidget *> &widgets)
{
    QList<const QWidget *> children;
    if (auto *tabs = qobject_cast<const QTabWidget *>(parent)) {
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
    } else if (auto *scrollArea = qobject_cast<const QScrollArea *>(parent)) {
        children.append(scrollArea->widget());
    } else {
        for (const QObject *child : parent->children()) {
            auto *widget = qobject_cast<const QWidget *>(child);
            if (widget && !widget->objectName().startsWith(QLatin1String("qt_")))
                children.append(widget);
        }
    }
    for (const QWidget *child : children) {
        widgets.append(child);
        collectWidgets(child, widgets);
    }
}

// Runs in a game folder and gives the working directory back.
class GameFolder
{
public:
    explicit GameFolder(const QString &path = QStringLiteral(TAVRENOX_DEMO_DIR))
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~GameFolder() { QDir::setCurrent(previous); }

private:
    QString previous;
};

void buildWindow(benchmark::State &state, const QString &folderPath)
{
    const GameFolder folder(folderPath);
    for (auto _ : state) {
        {
            ConfigWindow window;
            showAndPaint(window);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// Shows the window and gives its "Plan du clavier" button, or nullptr with
// the benchmark's error.
QPushButton *shownKeyMapButton(ConfigWindow &window, benchmark::State &state)
{
    showAndPaint(window);
    auto *button = window.findChild<QPushButton *>(QStringLiteral("keyMapButton"));
    if (!button)
        state.SkipWithError("the window has no \"Plan du clavier\" button");
    return button;
}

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
    const GameFolder folder;
    ConfigWindow window;
    QPushButton *button = shownKeyMapButton(window, state);
    if (!button)
        return;
    for (auto _ : state) {
        clickAndPaintMap(button);
        state.PauseTiming();
        KeyMapWindow *map = window.findChild<KeyMapWindow *>();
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
    const GameFolder folder;
    ConfigWindow window;
    QPushButton *button = shownKeyMapButton(window, state);
    if (!button)
        return;
    clickAndPaintMap(button);
    const KeyMapWindow *map = window.findChild<KeyMapWindow *>();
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

// The widgets of the window made on the demo folder, each with the kind of
// widget that copies it.
struct BareModel
{
    std::unique_ptr<ConfigWindow> window;
    QList<const QWidget *> originals;
    QList<const Kind *> kinds;
};

// False where the window holds a widget kind that cannot be copied.
bool makeBareModel(BareModel &model)
{
    {
        const GameFolder folder;
        model.window = std::make_unique<ConfigWindow>();
    }
    collectWidgets(model.window.get(), model.originals);
    for (const QWidget *original : model.originals) {
        const Kind *kind = findKind(original);
        if (!kind)
            return false;
        model.kinds.append(kind);
    }
    return true;
}

// A bare widget holding a copy of each of the model's widgets in a grid,
// shown and painted once; a function of its own, so that callgrind can count
// it alone (--toggle-collect).
Q_NEVER_INLINE std::unique_ptr<QWidget> paintedBareCopy(const BareModel &model)
{
    constexpr int columns = 8;
    auto bare = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(bare.get());
    for (int i = 0; i < model.originals.size(); ++i)
        grid->addWidget(model.kinds[i]->copy(model.originals[i]), i / columns, i % columns);
    showAndPaint(*bare);
    return bare;
}

// The window built, shown and painted once, in the working directory's game
// folder; a function of its own, as the bare copy's.
Q_NEVER_INLINE std::unique_ptr<ConfigWindow> paintedWindow()
{
    auto window = std::make_unique<ConfigWindow>();
    showAndPaint(*window);
    return window;
}

void buildBareWidget(benchmark::State &state)
{
    BareModel model;
    if (!makeBareModel(model)) {
        state.SkipWithError("the window holds a widget kind the benchmark cannot copy");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QWidget> bare = paintedBareCopy(model);
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = double(model.originals.size());
}

} // namespace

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
    makeGameFolder(notesFolder, thumbnail, withInflatingNotes(sheet));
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
    const QString demo = QStringLiteral(TAVRENOX_DEMO_DIR);
    registerMeasure("window/demo/editor", benchmark::kMillisecond, buildWindow, demo);
    registerMeasure("window/demo/baseline", benchmark::kMillisecond, buildBareWidget);
    // Notes that would inflate for a quarter of a second each, on every
    // picture: the window paints as soon as the bare one.
    registerMeasure("window/notes/editor", benchmark::kMillisecond, buildWindow, notesFolder);
    registerMeasure("window/notes/baseline", benchmark::kMillisecond, buildBareWidget);
    // The hostile pictures must cost about nothing: the window on the demo
    // folder is what the window on them is held against.
    registerMeasure("window/hostile/editor", benchmark::kMillisecond, buildWindow, hostileFolder);
    registerMeasure("window/hostile/baseline", benchmark::kMillisecond, buildWindow, demo);
    // The same for pictures whose compressed data would inflate for seconds.
    registerMeasure("window/inflating/editor", benchmark::kMillisecond, buildWindow,
                    inflatingFolder);
    registerMeasure("window/inflating/baseline", benchmark::kMillisecond, buildWindow, demo);
    // Opening the keyboard map, against a window of as many plain buttons.
    registerMeasure("window/keymap/editor", benchmark::kMillisecond, openKeyMap);
    registerMeasure("window/keymap/baseline", benchmark::kMillisecond, buildPlainKeys);
}

int printWindowPeakMemory(const char *kind, const char *folder)
{
    if (std::strcmp(kind, "bare") == 0) {
        BareModel model;
        if (!makeBareModel(model))
            return 1;
        paintedBareCopy(model);
    } else {
        const GameFolder game(QFile::decodeName(folder));
        paintedWindow();
    }
    std::printf("%lld\n", static_cast<long long>(peakMemoryKiB()));
    return 0;
}

void compareWindowPeakMemory(const QString &hostileFolder, const SummaryReporter &reporter)
{
    if (!reporter.hasRun("window/hostile/editor"))
        return;
    const qint64 demo
        = childPeakMemoryKiB({ QStringLiteral("window"), QStringLiteral(TAVRENOX_DEMO_DIR) });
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
