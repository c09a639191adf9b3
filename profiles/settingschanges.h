#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Config;

// What differs between two sets of settings, in French, one setting at a
// time in the order of the file: each action's key and each weapon class's
// model is a setting of its own, the width and height of the screen are one.
// The names and values read as SettingText says them.
class SettingsChanges
{
public:
    struct Change
    {
        QString name; // "Sauter", "sensibilité de la souris"
        QString before;
        QString after;
        int action = -1; // the action whose key it is, else -1
    };

    SettingsChanges(const Config &from, const Config &to);

    bool isEmpty() const { return changes.isEmpty(); }
    int count() const { return int(changes.size()); }
    const QList<Change> &list() const { return changes; }

    // The names of the actions whose key changed, in the order of the file.
    QStringList keyNames() const;
    // Each change as line() says it.
    QStringList lines() const;

    // "Sauter : Espace → C ; sensibilité de la souris : 120 → 97 ; et 3 autres":
    // at most the given number of changes, then the count of the others.
    QString summary(int shown = 3) const;

    // "Sauter : Espace → C"
    static QString line(const Change &change);

    // French enumerations: "Sauter", "Sauter et Tirer", "Sauter, Tirer et Viser".
    static QString joined(const QStringList &names);

private:
    QList<Change> changes;
};
