#pragma once

#include <memory>

#include <QByteArray>
#include <QObject>

#include "playerfoldertest.h"
#include "windowtest.h"

// The base of a window test class: its tests run in a game folder of their
// own (GameFolder), the working directory, with the settings file given or
// none, and the program keeps the editor's own files in a player's folder
// of its own (playerfoldertest.h), never in the player's.
//
// A folder for each test is made before it and removed after it; a folder
// for the whole program is made with the test object, before its
// initTestCase(), and kept to the end, so that a window made there reads
// it.
class GameFolderTest : public QObject
{
    Q_OBJECT

protected:
    enum class Scope { EachTest, WholeProgram };

    explicit GameFolderTest(Scope scope = Scope::EachTest, const QByteArray &settings = {});
    ~GameFolderTest() override;

    const GameFolder &gameFolder() const { return *folder; }

private slots:
    // A test class with an init() or cleanup() of its own hides these; it
    // may do so only with a folder for the whole program.
    void init();
    void cleanup();

private:
    Scope scope;
    QByteArray settings;
    std::unique_ptr<GameFolder> folder;
};
