#include "gamelauncher.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char gameFile[] = "tavrenox.exe";

} // namespace

GameLauncher::GameLauncher(QObject *parent)
    : QObject(parent)
{
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(&game, &QProcess::finished, this, [this] {
        emit finished();
        // A hidden window's closing does not end the program; this does.
        running.reset();
    });
}

bool GameLauncher::start(QString *errorString)
{
    const QString program = QDir::current().absoluteFilePath(QLatin1String(gameFile));
    game.setProgram(program);
    game.start();
    if (game.waitForStarted(-1)) {
        running = std::make_unique<QEventLoopLocker>();
        return true;
    }
    const QString reason = QFileInfo::exists(program)
        ? QStringLiteral("le jeu n'a pas pu démarrer (%1)").arg(game.errorString())
        : QStringLiteral("le fichier est introuvable dans le dossier du jeu");
    if (errorString) {
        *errorString = QStringLiteral("Impossible de lancer « %1 » : %2.")
                           .arg(QLatin1String(gameFile), reason);
    }
    return false;
}
