#pragma once

#include <QList>
#include <QString>

#include "settings/configlayout.h"

class Config;

// How a setting and its value read in French, where the editor tells what
// a profile or a code changes and what the game would not take: an action
// by its name and its key's ("Sauter : Espace"), a weapon class by its
// model, a flag as "oui" or "non", a number as it is.
namespace SettingText {

// The name of a row's value at an index, without an article
// ("sensibilité de la souris", "Sauter", "Pistolet").
QString name(ConfigLayout::Id id, int index = 0);

// A value of the row as the player knows it.
QString value(ConfigLayout::Id id, int index, int value);

// The record's value of a row; the resolution as its width and height
// together, and a server name as it stands.
QString valueOf(const Config &config, ConfigLayout::Id id, int index = 0);

// Settings one after the other, in the order given but the keys last:
// "la sensibilité de la souris, le viseur et 2 touches : Sauter, Tirer".
// The first `named` of them are named, the others only counted
// ("la luminosité, 3 autres réglages et 2 touches", "le viseur et
// 3 touches : Sauter et 2 autres").
QString listed(const QList<ConfigLayout::Item> &settings, int named);

} // namespace SettingText
