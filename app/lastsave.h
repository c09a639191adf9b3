#pragma once

#include "report.h"

// How the last save went, for the report.
class LastSave
{
public:
    // The save's note, empty where it took nothing from another program.
    void succeeded(const QString &note);
    void failed(const QString &error);
    Report::Save save() const { return last; }

private:
    Report::Save last;
};
