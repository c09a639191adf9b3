#include <QApplication>
#include <QDir>

#include "config_window.h"
#include "settings/gamelocation.h"
#include "toolkittranslation.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ToolkitTranslation::install(&app);
    // They name the player's own folder of the editor (PlayerFolder).
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrenox"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrenox-config"));
    // Every path is relative to the game's folder.
    QDir::setCurrent(
        GameLocation::choose(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    ConfigWindow window;
    window.show();
    return app.exec();
}
