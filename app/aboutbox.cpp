/*
 * Builds the whole box in its constructor, from the program's constants and the running Qt, so a
 * caller only has to show it.
 */
#include "aboutbox.h"

#include "settings/gamelocation.h"
#include "icon/appicon.h"
#include "version.h"

AboutBox::AboutBox(QWidget *parent)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("À propos"));
    setIconPixmap(QPixmap::fromImage(AppIcon::image(48)));
    setTextFormat(Qt::PlainText);
    // One call fills both places in a single pass, so a percent sign in the name is never taken
    // for a place.
    setText(QStringLiteral("%1, version %2")
                .arg(QString::fromUtf8(GameLocation::programName),
                     QLatin1String(ProgramVersion::text)));
    // qVersion() gives the version of the Qt library loaded at run time, so the text stays right
    // after the player replaces it.
    setInformativeText(
        QStringLiteral("L'éditeur des réglages du jeu Tavrenox : touches, armes, affichage, son, "
                       "serveurs et viseur.\n\n"
                       "Il est construit avec la bibliothèque Qt %1, de The Qt Company, un "
                       "logiciel libre distribué sous la licence GNU LGPL version 3 : vous pouvez "
                       "remplacer ses bibliothèques par d'autres construites depuis son code "
                       "source. Le paquet Windows de l'éditeur en contient les textes de licence "
                       "et dit d'où vient ce code source.")
            .arg(QLatin1String(qVersion())));
    setStandardButtons(QMessageBox::Close);
}
