#pragma once

#include <iterator>

#include <QByteArrayView>
#include <QFlags>
#include <QString>

#include "settings/configlayout.h"

// The parts a profile may hold, each one or more sections of the settings
// file. Every section belongs to one part, so a settings file is a profile
// of every part.
namespace ProfileParts {

enum Part {
    Touches = 0x01,
    Armes = 0x02,
    Affichage = 0x04,
    JeuEtViseur = 0x08,
    Son = 0x10,
    Serveurs = 0x20,
};
Q_DECLARE_FLAGS(Parts, Part)

struct Row
{
    Part part;
    const char *name; // as the window shows it, UTF-8
    const char *option; // as the command line names it
    const char *headers[3]; // its sections, the unused ones null
};

inline constexpr Row rows[] = {
    { Touches, "Touches", "touches", { "[keys]" } },
    { Armes, "Armes", "armes", { "[armes]" } },
    { Affichage, "Affichage", "affichage", { "[display]", "[gamma]" } },
    { JeuEtViseur, "Jeu et viseur", "jeu", { "[debug]", "[mouse]", "[viseur]" } },
    { Son, "Son", "son", { "[sound]", "[music_on]" } },
    { Serveurs, "Serveurs", "serveurs", { "[server_xml]", "[server_tchat]" } },
};
constexpr int Count = int(std::size(rows));

// Every part.
Parts all();

// The part that holds the section of that header; none for a header the
// layout does not know.
Parts ofSection(QByteArrayView header);
// The part that holds a row of the layout.
Part ofSetting(ConfigLayout::Id id);

// The parts' names joined, in the order of the table ("Touches, Armes").
QString names(Parts parts);
// The command line's names joined by commas.
QString options(Parts parts);

// The parts of a list of the command line's names, separated by commas;
// where one is unknown, returns none and puts it in *unknown.
Parts fromOptions(const QString &list, QString *unknown);

} // namespace ProfileParts

Q_DECLARE_OPERATORS_FOR_FLAGS(ProfileParts::Parts)
