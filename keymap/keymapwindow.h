#pragma once

#include <QWidget>

class KeyMapModel;
class KeyMapView;
class QLabel;
class QScrollArea;

// The keyboard map, a window of its own beside the editor: the keyboard and
// the mouse with the actions on their keys and, under them, the bound codes
// that no key of the drawing gives. It follows the model as the editor
// changes the bindings. The drawing fills the window; where the window is
// too small for it at its smallest unit, it scrolls. It is a dialog of the
// editor's that can be maximized, not modal, transient for it: a window
// manager on X11 keeps it above the editor, and Windows keeps an owned
// window above its owner.
class KeyMapWindow : public QWidget
{
    Q_OBJECT

public:
    KeyMapWindow(const KeyMapModel *model, QWidget *parent);

    KeyMapView *view() const { return mapView; }

    // The window's size for the room: the drawing at its smallest unit, or
    // the room with the scroll bars where that does not fit.
    QSize sizeForRoom(const QSize &room) const;

    // The drawing at its smallest unit, the mouse beside the keyboard.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the map, as it closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // A cap of the drawing was clicked.
    void keyClicked(int code);

private:
    void listUndrawnCodes();
    QSize aroundTheDrawing() const;
    int scrollBarExtent() const;

    const KeyMapModel *model;
    QScrollArea *scroller;
    KeyMapView *mapView;
    QLabel *undrawnCodes;
};
