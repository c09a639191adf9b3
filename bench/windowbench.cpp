#include <memory>

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include "app/config_window.h"
#include "benchmarks.h"

namespace {

// Notes the first paint of the widget it watches.
class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the widget and runs the event loop until it has been painted once.
void showAndPaint(QWidget &widget)
{
    PaintWatcher watcher;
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

// Runs in the demo game folder and gives the working directory back.
class DemoFolder
{
public:
    DemoFolder()
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(QStringLiteral(TAVRENOX_DEMO_DIR));
    }
    ~DemoFolder() { QDir::setCurrent(previous); }

private:
    QString previous;
};

void buildWindow(benchmark::State &state)
{
    const DemoFolder folder;
    for (auto _ : state) {
        {
            ConfigWindow window;
            showAndPaint(window);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void buildBareWidget(benchmark::State &state)
{
    std::unique_ptr<ConfigWindow> model;
    {
        const DemoFolder folder;
        model = std::make_unique<ConfigWindow>();
    }
    QList<const QWidget *> originals;
    collectWidgets(model.get(), originals);
    QList<const Kind *> originalKinds;
    for (const QWidget *original : originals) {
        const Kind *kind = findKind(original);
        if (!kind) {
            state.SkipWithError("the window holds a widget kind the benchmark cannot copy");
            return;
        }
        originalKinds.append(kind);
    }

    constexpr int columns = 8;
    for (auto _ : state) {
        {
            QWidget bare;
            auto *grid = new QGridLayout(&bare);
            for (int i = 0; i < originals.size(); ++i)
                grid->addWidget(originalKinds[i]->copy(originals[i]), i / columns, i % columns);
            showAndPaint(bare);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["widgets"] = double(originals.size());
}

} // namespace

void registerWindowBenchmarks()
{
    benchmark::RegisterBenchmark("window/demo/editor", buildWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("window/demo/baseline", buildBareWidget)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
