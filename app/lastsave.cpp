/*
 * Replaces the kept result at each save, stamped with the current time.
 */
#include "lastsave.h"

#include <QDateTime>

void LastSave::succeeded(const QString &note)
{
    last = { true, true, note, QDateTime::currentDateTime() };
}

void LastSave::failed(const QString &error)
{
    last = { true, false, error, QDateTime::currentDateTime() };
}
