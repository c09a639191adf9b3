#pragma once

#include <memory>

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

// The least a window of the editor's widgets could cost: each widget the
// window's code creates, as a plain widget of its kind with the same text,
// items and picture, in a grid of a bare widget. Read from a window once and
// kept without it, so that the window can go before the copy is made.
class BareCopy
{
public:
    explicit BareCopy(const QWidget &window);

    // False where the window holds a widget kind that cannot be copied.
    bool isValid() const { return valid; }
    int count() const { return int(widgets.size()); }

    // A bare widget holding a copy of each widget, not shown yet.
    std::unique_ptr<QWidget> make() const;
    // A bare widget holding one widget of each kind a copy can hold, with a
    // word on those that show one.
    static std::unique_ptr<QWidget> makeOneOfEachKind();

private:
    struct Widget
    {
        int kind;
        QString text;
        QStringList items;
        QPixmap picture;
    };

    static std::unique_ptr<QWidget> make(const QList<Widget> &copied);

    QList<Widget> widgets;
    bool valid = true;
};
