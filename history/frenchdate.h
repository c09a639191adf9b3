#pragma once

#include <QDateTime>
#include <QString>

// Moments as the window names them, in the local time: "aujourd'hui à 14:32",
// "hier à 09:10", "12 décembre à 18:05", "1er mars 2025 à 08:00".
class FrenchDate
{
public:
    static QString moment(const QDateTime &when,
                          const QDateTime &now = QDateTime::currentDateTime());
    // "14:32"
    static QString time(const QDateTime &when);
};
