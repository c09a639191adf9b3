#pragma once

#include <QList>
#include <QWidget>

#include "keycap.h"

class KeyMapModel;

// The keyboard map's drawing: the French keyboard and, beside it or where
// the room is narrow below it, the mouse, one key cap for each of their keys
// and buttons, placed from the keyboard's and the mouse's tables. It scales
// with its size, keeping the proportions, and follows its model: each cap
// shows the actions on its code. No text on it is smaller than its small
// font, the view's font a point smaller but never under 8 points, and the
// names of all actions have one size.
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

    // The size of the drawing for the room, at the smallest unit: the mouse
    // beside the keyboard where that fits, else below it, where the room
    // scrolls if it does not fit either.
    QSize sizeForRoom(const QSize &room) const;

    QSize sizeHint() const override;

    // The smallest key unit, where a one-unit cap holds a line of legend and
    // two lines of names in the small font, and every cap shows each word of
    // its legend and of any action's name whole: the map opens at it, and
    // grows from there with its window.
    qreal minimumUnit() const { return minimum; }

    // The small font, and the fonts of the caps at a unit: the legends and
    // names grow with the keys, from the small font up.
    QFont smallFont() const;
    KeyCapFonts fontsFor(qreal unit) const;

signals:
    // A cap was clicked, bound or not.
    void keyClicked(int code);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A word that a cap shows whole: of a legend, in the legends' font, or
    // of an action's name, on a cap `capWidth` key units wide.
    struct WholeWord
    {
        QString text;
        bool legend;
        qreal capWidth;
    };

    void listWholeWords();
    bool wordsFit(qreal unit, const KeyCapFonts &fonts) const;
    void measureUnits();
    void refresh();
    void placeCaps();
    QPointF mouseOrigin() const; // in key units
    QRect unitRect(qreal x, qreal y, qreal width, qreal height) const;

    const KeyMapModel *model;
    QList<KeyCap *> keyCaps;
    QList<WholeWord> wholeWords;
    qreal minimum = 0;
    qreal currentUnit = 0;
    bool currentMouseBelow = false;
    QPointF origin;
};
