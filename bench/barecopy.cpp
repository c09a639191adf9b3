/*
 * Reduces a window to a flat list of its widgets' kinds, texts, items and pictures, and builds
 * plain widgets from that list. The constructor walks the window with collectWidgets(), finds each
 * widget's row in the table of kinds with kindOf(), and keeps that row's index with the content.
 * Both public ways of making widgets go through the private make(), which calls the rows'
 * functions and lays the results out in a grid.
 */
#include "barecopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Holds references, so it serves for the one call it is made for, while the strings and picture it
// points to live elsewhere.
struct Shown
{
    const QString &text;
    const QStringList &items;
    const QPixmap &picture;
};

struct Kind
{
    const char *className;
    QWidget *(*make)(const Shown &shown);
};

// The widget kinds of the window, each made with what it shows.
const Kind kinds[] = {
    { "QPushButton", [](const Shown &shown) -> QWidget * { return new QPushButton(shown.text); } },
    { "QCheckBox", [](const Shown &shown) -> QWidget * { return new QCheckBox(shown.text); } },
    { "QLabel",
      [](const Shown &shown) -> QWidget * {
          // A label shows a text or a picture: setting a null picture would
          // clear the text.
          auto *label = new QLabel(shown.text);
          if (!shown.picture.isNull())
              label->setPixmap(shown.picture);
          return label;
      } },
    { "QGroupBox", [](const Shown &shown) -> QWidget * { return new QGroupBox(shown.text); } },
    { "QComboBox",
      [](const Shown &shown) -> QWidget * {
          auto *combo = new QComboBox;
          combo->addItems(shown.items);
          return combo;
      } },
    { "QLineEdit", [](const Shown &shown) -> QWidget * { return new QLineEdit(shown.text); } },
    { "QSlider", [](const Shown &) -> QWidget * { return new QSlider(Qt::Horizontal); } },
    { "QSpinBox", [](const Shown &) -> QWidget * { return new QSpinBox; } },
    { "QTabWidget", [](const Shown &) -> QWidget * { return new QTabWidget; } },
    { "QScrollArea", [](const Shown &) -> QWidget * { return new QScrollArea; } },
    { "QWidget", [](const Shown &) -> QWidget * { return new QWidget; } },
};

// The index in kinds of the nearest class the widget derives from, or -1.
int kindOf(const QWidget *widget)
{
    // Goes from the widget's own class up to its bases, so a subclass is copied as the nearest
    // kind listed. A QDoubleSpinBox, for one, passes QAbstractSpinBox, which has no row, and ends
    // as a plain QWidget.
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass()) {
        for (int i = 0; i < int(std::size(kinds)); ++i) {
            // The names are compared whole, so the order of the table's rows does not matter.
            if (qstrcmp(meta->className(), kinds[i].className) == 0)
                return i;
        }
    }
    return -1;
}

// The widgets the window's code creates, without the ones Qt's widgets
// make for themselves (the line edit of a spin box, the bar of a tab
// widget); tab pages count, as children of the tab widget, and so does the
// widget a scroll area holds.
void collectWidgets(const QWidget *parent, QList<const QWidget *> &widgets)
{
    QList<const QWidget *> children;
    if (auto *tabs = qobject_cast<const QTabWidget *>(parent)) {
        // The pages are not direct children of the tab widget but sit in a stack inside it, so
        // they are asked for by index.
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
    } else if (auto *scrollArea = qobject_cast<const QScrollArea *>(parent)) {
        children.append(scrollArea->widget());
    } else {
        for (const QObject *child : parent->children()) {
            auto *widget = qobject_cast<const QWidget *>(child);
            // Qt names many of its inner widgets with this prefix. One left out here takes all it
            // holds with it, as the walk does not go into it.
            if (widget && !widget->objectName().startsWith(QLatin1String("qt_")))
                children.append(widget);
        }
    }
    // A parent comes before what it holds, and this order later gives the places in the grid.
    for (const QWidget *child : children) {
        widgets.append(child);
        collectWidgets(child, widgets);
    }
}

} // namespace

BareCopy::BareCopy(const QWidget &window)
{
    QList<const QWidget *> originals;
    collectWidgets(&window, originals);
    for (const QWidget *original : originals) {
        Widget copied { kindOf(original), {}, {}, {} };
        if (copied.kind < 0) {
            // The widgets read so far stay in the list: ask isValid() before using the copy.
            valid = false;
            return;
        }
        // QAbstractButton covers push buttons and check boxes at once. Sliders, spin boxes and
        // containers match no branch and keep their kind alone.
        if (auto *button = qobject_cast<const QAbstractButton *>(original)) {
            copied.text = button->text();
        } else if (auto *label = qobject_cast<const QLabel *>(original)) {
            copied.text = label->text();
            copied.picture = label->pixmap();
        } else if (auto *group = qobject_cast<const QGroupBox *>(original)) {
            copied.text = group->title();
        } else if (auto *combo = qobject_cast<const QComboBox *>(original)) {
            for (int i = 0; i < combo->count(); ++i)
                copied.items.append(combo->itemText(i));
        } else if (auto *line = qobject_cast<const QLineEdit *>(original)) {
            copied.text = line->text();
        }
        widgets.append(copied);
    }
}

// Leaves the list as it is, so one copy can make as many bare widgets as a benchmark needs.
std::unique_ptr<QWidget> BareCopy::make() const
{
    return make(widgets);
}

std::unique_ptr<QWidget> BareCopy::makeOneOfEachKind()
{
    const QString word = QStringLiteral("Réglages");
    QList<Widget> each;
    // Kinds that show no text ignore the word. The picture stays null, or the label would show it
    // in place of the word.
    for (int kind = 0; kind < int(std::size(kinds)); ++kind)
        each.append({ kind, word, { word }, {} });
    return make(each);
}

std::unique_ptr<QWidget> BareCopy::make(const QList<Widget> &copied)
{
    constexpr int columns = 8;
    auto bare = std::make_unique<QWidget>();
    // The layout belongs to the bare widget, and addWidget() makes that widget the parent of each
    // copy, so deleting it deletes them all. Group boxes and tab widgets stay empty, since what
    // they held lies beside them in the grid.
    auto *grid = new QGridLayout(bare.get());
    for (int i = 0; i < copied.size(); ++i) {
        const Widget &widget = copied[i];
        // The kind is used as an index unchecked, so it must not be -1. Widget 8 starts the second
        // row, and widget 19 goes to row 2, column 3, counted from 0.
        grid->addWidget(kinds[widget.kind].make({ widget.text, widget.items, widget.picture }),
                        i / columns, i % columns);
    }
    return bare;
}
