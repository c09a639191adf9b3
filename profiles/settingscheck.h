#pragma once

#include <QString>
#include <QStringList>

#include "profileparts.h"
#include "settings/configlayout.h"

class Config;

// What the game would not take: a value out of the range the game reads or
// a key without a code. A profile or a code that holds one is refused, so
// that the editor never writes a value the game cannot read.
class SettingsCheck
{
public:
    // Why the game would not take the value at that index of the row, in
    // French ("sensibilité de la souris : 300 n'est pas entre 0 et 240");
    // empty where it takes it. The row's default is always taken.
    static QString refusal(ConfigLayout::Id id, int index, int value);

    // The refusals of the record's values in the parts.
    static QStringList refusals(const Config &config, ProfileParts::Parts parts);

    // The range of the values the game takes for a row.
    static int minimum(ConfigLayout::Id id);
    static int maximum(ConfigLayout::Id id);
};
