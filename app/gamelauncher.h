#pragma once

#include <memory>

#include <QEventLoopLocker>
#include <QObject>
#include <QProcess>

// Starts the game file of the game's folder and tells when the game has
// returned, so that its caller keeps its event loop running meanwhile. The
// program does not end while the game runs, even with no window shown, and
// ends when it returns if no window is shown then.
class GameLauncher : public QObject
{
    Q_OBJECT

public:
    explicit GameLauncher(QObject *parent = nullptr);
    ~GameLauncher() override;

    // Starts "tavrenox.exe" of the working directory itself, with no shell
    // between. Returns false when it did not start; *errorString, when
    // given, then says why in French.
    bool start(QString *errorString);

signals:
    // The game has returned, whatever its exit.
    void finished();

private:
    QProcess game;
    std::unique_ptr<QEventLoopLocker> running;
};
