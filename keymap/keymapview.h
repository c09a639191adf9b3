#pragma once

#include <QList>
#include <QWidget>

class KeyCap;
class KeyMapModel;

// The keyboard map's drawing: the French keyboard and, beside it or where
// the room is narrow below it, the mouse, one key cap for each of their keys
// and buttons, placed from the keyboard's and the mouse's tables. It scales
// with its size, keeping the proportions, and follows its model: each cap
// shows the actions on its code.
class KeyMapView : public QWidget
{
    Q_OBJECT

public:
    explicit KeyMapView(const KeyMapModel *model, QWidget *parent = nullptr);

    // The caps of the code: both Maj, both Ctrl, both Entrée; none for a
    // code no key gives.
    QList<KeyCap *> capsOf(int code) const;
    QList<KeyCap *> caps() const { return keyCaps; }

    // The size of a key unit, in pixels, at the view's size.
    qreal unit() const { return currentUnit; }

    // The largest size for the drawing within the room, at most as large as
    // the size hint's unit and no smaller than the minimum size.
    QSize sizeForRoom(const QSize &room) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Key units: the preferred one, where legends and names read at ease, and
    // the smallest one, where the text keeps its minimum size.
    static constexpr qreal preferredUnit = 44;
    static constexpr qreal minimumUnit = 28;

signals:
    // A cap was clicked, bound or not.
    void keyClicked(int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeCaps();
    QPointF mouseOrigin() const; // in key units
    QRect unitRect(qreal x, qreal y, qreal width, qreal height) const;

    const KeyMapModel *model;
    QList<KeyCap *> keyCaps;
    qreal currentUnit = preferredUnit;
    bool currentMouseBelow = false;
    QPointF origin;
};
