#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QStringList>

// The fonts of every cap of a map at one size: one for the legends, one for
// the names of all actions, and the small one, which no text of a cap is
// smaller than, for what a key types with Shift and AltGr and the shared
// mark's count.
struct KeyCapFonts
{
    QFont legend;
    QFont name;
    QFont small;
};

// One key of the keyboard map, or one button of its mouse: its legends as
// printed on it and the names of the actions that hold its code, on two
// lines where one does not hold a name, shortened only where two do not
// either. A key held by several actions carries the shared-key colour and
// mark of the key buttons with the number of its actions, and lists them
// where they fit, else names the first and how many more ("Avancer + 1").
// Its tooltip and accessible name tell every action whole. Its texts are
// laid out once for its size and fonts, not at each paint.
class KeyCap : public QAbstractButton
{
    Q_OBJECT

public:
    // legend is what the key types without Shift, or its printed name;
    // shifted and altGr what it types with them ("" for none).
    KeyCap(int code, const QString &legend, const QString &shifted, const QString &altGr,
           QWidget *parent = nullptr);

    int code() const { return keyCode; }

    // What the key is called where its legends do not tell, for the
    // accessible name and the tooltip: a mouse button's full name. The
    // legends by default.
    void setName(const QString &name);

    // The names of the actions that hold the key, in the page's order.
    void setActions(const QStringList &names);
    QStringList actions() const { return actionNames; }

    // The size of a key unit in pixels, which sets the rounding of the
    // corners and the margins, and the fonts of the texts.
    void setLook(qreal unit, const KeyCapFonts &fonts);

    // The ISO Entrée: its upper row `upperHeight` pixels high, its lower row
    // only `lowerWidth` pixels wide, at the right.
    void setIsoEnterShape(int upperHeight, int lowerWidth);

    // The smallest key unit whose cap, one unit high, holds a line of legend
    // and `nameLines` lines of names in the fonts.
    static qreal unitHolding(const KeyCapFonts &fonts, int nameLines);

    // The width a line of text can take at the least on a cap `capWidth`
    // pixels wide at the unit, whatever the device's pixel ratio.
    static qreal lineRoom(qreal unit, qreal capWidth);

    enum class Role {
        Legend, // what the key types, or its printed name
        Typed, // what it types with Shift and AltGr
        Count, // the number of actions of a shared key, beside its mark
        Name, // a line of the actions' names
    };

    // One line of text drawn on the cap, where and in what font: within
    // its place, from the point on its baseline.
    struct Text
    {
        Role role;
        QString text;
        QFont font;
        QRectF place;
        QPointF origin;
    };

    // The texts as they are drawn at the cap's size.
    QList<Text> texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where each part of the cap is drawn at its size.
    struct Face
    {
        qreal ratio = 0; // of the device it was laid out for; 0 until then
        QPainterPath shape;
        bool marked = false; // the shared mark before the number of actions
        QRectF markRect;
        QList<Text> texts;
    };

    const Face &face() const;
    void layOut() const;
    QPainterPath outline(qreal inset) const;
    void describe();
    void changeFace();

    int keyCode;
    QString legend;
    QString shifted;
    QString altGr;
    QString name;
    QStringList actionNames;
    qreal unit = 40;
    KeyCapFonts fonts;
    bool isoEnter = false;
    int isoUpperHeight = 0;
    int isoLowerWidth = 0;
    mutable Face laidOut;
};
