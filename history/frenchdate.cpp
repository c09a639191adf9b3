/*
 * Words a moment in French for display, from its local calendar day compared with today's: the
 * nearer the day, the shorter the wording.
 */
#include "frenchdate.h"

#include <QDate>

namespace {

const char *const months[]
    = { "janvier", "février", "mars",      "avril",   "mai",      "juin",
        "juillet", "août",    "septembre", "octobre", "novembre", "décembre" };

} // namespace

QString FrenchDate::time(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString FrenchDate::moment(const QDateTime &when, const QDateTime &now)
{
    const QDate day = when.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    const QString at = QStringLiteral(" à ") + time(when);
    if (day == today)
        return QStringLiteral("aujourd'hui") + at;
    // Calendar days count, not 24 hours: 23:50 seen at 00:05 is already "hier à 23:50".
    if (day == today.addDays(-1))
        return QStringLiteral("hier") + at;
    QString text = day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day());
    text += QLatin1Char(' ') + QString::fromUtf8(months[day.month() - 1]);
    // The year is named only when it differs from today's.
    if (day.year() != today.year())
        text += QLatin1Char(' ') + QString::number(day.year());
    return text + at;
}
