#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// Which actions each key code holds, for the keyboard map: computed from the
// actions' codes, by action index as the settings record keeps them. The
// actions on one code come in the order the "touches" page shows them, so
// the first is the one the player reads first.
class KeyMapModel : public QObject
{
    Q_OBJECT

public:
    explicit KeyMapModel(QObject *parent = nullptr);

    // One code per action of the action table; missing codes count as none.
    void setCodes(const QVector<int> &codes);

    // The actions bound to the code, by action index, in page order.
    QList<int> actionsOn(int code) const;
    QStringList actionNamesOn(int code) const;

    // The bound codes that no key of the keyboard and no mouse button
    // gives, ascending.
    QList<int> undrawnCodes() const;

    // Whether a key of the keyboard or a button of the mouse gives the code.
    static bool isDrawn(int code);

signals:
    // The codes changed.
    void changed();

private:
    QVector<int> actionCodes;
};
