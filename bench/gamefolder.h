#pragma once

#include <QDir>
#include <QString>

// Runs in a game folder and gives the working directory back.
class GameFolder
{
public:
    explicit GameFolder(const QString &path)
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~GameFolder() { QDir::setCurrent(previous); }
    GameFolder(const GameFolder &) = delete;
    GameFolder &operator=(const GameFolder &) = delete;

private:
    QString previous;
};
