#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "commandline/commandline.h"
#include "commandline/console.h"
#include "config_window.h"
#include "settings/gamelocation.h"
#include "settings/playerfolder.h"
#include "toolkittranslation.h"
#include "windowmemory.h"

// The window, or the command line where the arguments ask for it, which
// needs no display.
int main(int argc, char **argv)
{
    // They name the player's own folder of the editor (PlayerFolder).
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrenox"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrenox-config"));
    if (CommandLine::isFor(argc, argv)) {
        QCoreApplication app(argc, argv);
        const Console console;
        CommandLine commandLine([&console](bool error, const QString &line) {
            console.print(error ? Console::Error : Console::Output, line);
        });
        return commandLine.run(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    ToolkitTranslation::install(&app);
    // Every path is relative to the game's folder.
    QDir::setCurrent(
        GameLocation::choose(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    ConfigWindow window;
    // Its size, place and tab of the last time, kept by the window.
    new WindowMemory(&window, window.findChild<QTabWidget *>(QStringLiteral("tabs")),
                     PlayerFolder::settingsFile());
    window.show();
    return app.exec();
}
