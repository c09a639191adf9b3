#include "gamelauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/gamelocation.h"

using GameLocation::gameFile;

namespace {

// Whether the file begins as a program of this system does; true where it
// cannot be read, since that does not tell.
bool looksLikeProgram(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray start = file.read(4);
#ifdef Q_OS_WIN
    return start.startsWith("MZ");
#else
    return start.startsWith("\177ELF") || start.startsWith("#!");
#endif
}

// Why the game file did not start, in French where the file shows it, else
// in the system's words.
QString whyNotStarted(const QString &program, const QString &systemText)
{
    const QFileInfo info(program);
    if (!info.exists())
        return QStringLiteral("le fichier est introuvable dans le dossier du jeu");
    if (info.isDir())
        return QStringLiteral("un dossier porte ce nom à la place du programme du jeu");
    if (!info.isFile())
        return QStringLiteral("ce n'est pas un fichier ordinaire");
#ifndef Q_OS_WIN
    if (!info.isExecutable())
        return QStringLiteral("le fichier n'a pas le droit d'exécution");
#endif
    if (!looksLikeProgram(program))
        return QStringLiteral("le fichier n'est pas un programme (il est peut-être abîmé ou "
                              "incomplet)");
#ifdef Q_OS_WIN
    // Windows words its refusal in the system's language, and the toolkit
    // in English, whatever the cause: a file that is there, can be read
    // and begins as a program but does not start is one it cannot run.
    Q_UNUSED(systemText)
    if (!info.isReadable())
        return QStringLiteral("l'exécution en est refusée");
    return QStringLiteral("le fichier n'est pas un programme Windows valide (il est peut-être "
                          "abîmé ou incomplet)");
#else
    return QStringLiteral("le jeu n'a pas pu démarrer (%1)").arg(systemText);
#endif
}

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

// A game still running is ended with the launcher, which is then no longer
// there to hear of it.
GameLauncher::~GameLauncher()
{
    game.disconnect(this);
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
    if (errorString) {
        *errorString
            = QStringLiteral("Impossible de lancer « %1 » : %2.")
                  .arg(QLatin1String(gameFile), whyNotStarted(program, game.errorString()));
    }
    return false;
}
