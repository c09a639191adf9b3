#pragma once

#include <QWidget>

class KeyMapModel;
class KeyMapView;
class QLabel;

// The keyboard map, a window of its own beside the editor: the keyboard and
// the mouse with the actions on their keys and, under them, the bound codes
// that no key of the drawing gives. It follows the model as the editor
// changes the bindings.
class KeyMapWindow : public QWidget
{
    Q_OBJECT

public:
    KeyMapWindow(const KeyMapModel *model, QWidget *parent);

    KeyMapView *view() const { return mapView; }

    // The window's size for the room: the drawing at its preferred size
    // where the room has it, else as large as the room lets it be.
    QSize sizeForRoom(const QSize &room) const;

protected:
    // Escape closes the map, as it closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // A cap of the drawing was clicked.
    void keyClicked(int code);

private:
    void listUndrawnCodes();

    const KeyMapModel *model;
    KeyMapView *mapView;
    QLabel *undrawnCodes;
};
