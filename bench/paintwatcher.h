#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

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
inline void showAndPaint(QWidget &widget)
{
    PaintWatcher<> watcher;
    widget.installEventFilter(&watcher);
    widget.show();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    widget.removeEventFilter(&watcher);
}
