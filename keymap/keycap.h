#pragma once

#include <QAbstractButton>
#include <QStringList>

class QPainterPath;

// One key of the keyboard map, or one button of its mouse: its legends as
// printed on it and, when actions hold its code, the name of the first one,
// shortened to fit. A key held by several actions carries the shared-key
// colour and mark of the key buttons, with the number of its actions. Its
// tooltip names every action on it.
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

    // The names of the actions that hold the key, the first one shown.
    void setActions(const QStringList &names);
    QStringList actions() const { return actionNames; }

    // The size of a key unit in pixels, which sets the size of the text.
    void setUnit(qreal pixels);

    // The ISO Entrée: its upper row `upperHeight` pixels high, its lower row
    // only `lowerWidth` pixels wide, at the right.
    void setIsoEnterShape(int upperHeight, int lowerWidth);

    // The text size of the legends and names; smaller units keep it.
    static constexpr int minimumPixelSize = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Face;
    Face layOut() const;
    QPainterPath outline(qreal inset) const;
    void describe();

    int keyCode;
    QString legend;
    QString shifted;
    QString altGr;
    QString name;
    QStringList actionNames;
    qreal unit = 40;
    bool isoEnter = false;
    int isoUpperHeight = 0;
    int isoLowerWidth = 0;
};
