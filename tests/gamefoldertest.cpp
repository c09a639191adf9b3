/*
 * Creates and drops the test's game folder as the scope asks, checking it before each test.
 */
#include "gamefoldertest.h"

#include <QTest>

GameFolderTest::GameFolderTest(Scope scope, const QByteArray &settings)
    : scope(scope)
    , settings(settings)
{
    if (scope == Scope::WholeProgram)
        folder = std::make_unique<GameFolder>(settings);
}

GameFolderTest::~GameFolderTest() = default;

void GameFolderTest::init()
{
    if (scope == Scope::EachTest)
        folder = std::make_unique<GameFolder>(settings);
    // Covers both scopes, as the constructor runs outside any test; a failure here skips the test
    // function.
    QVERIFY(folder->isValid());
}

void GameFolderTest::cleanup()
{
    if (scope == Scope::EachTest)
        folder.reset();
}
