#include <memory>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/gamelauncher.h"
#include "windowtest.h"

using namespace ConfigFixtures;

// Starting the game file of the game's folder, and noticing its return
// without blocking; the stand-in games are shell scripts (Linux only).
class tst_GameLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finishedWhenTheGameReturns_data();
    void finishedWhenTheGameReturns();
    void gameThatCannotStart_data();
    void gameThatCannotStart();

private:
    std::unique_ptr<GameFolder> folder;
};

namespace {

const QString gameFile = QStringLiteral("tavrenox.exe");

} // namespace

void tst_GameLauncher::init()
{
    folder = std::make_unique<GameFolder>();
    QVERIFY(folder->isValid());
}

void tst_GameLauncher::cleanup()
{
    folder.reset();
}

void tst_GameLauncher::finishedWhenTheGameReturns_data()
{
    QTest::addColumn<QByteArray>("end"); // how the game ends

    QTest::newRow("exit 0") << QByteArray("exit 0");
    QTest::newRow("exit 3") << QByteArray("exit 3");
    QTest::newRow("killed") << QByteArray("kill -KILL $$");
}

void tst_GameLauncher::finishedWhenTheGameReturns()
{
    QFETCH(QByteArray, end);
    if (!shellScripts)
        QSKIP("The stand-in game is a shell script");
    // The game notes its folder, then runs until the test lets it end (ten
    // seconds at most).
    QVERIFY(writeGame(gameFile,
                      "pwd > folder.tmp && mv folder.tmp game-folder.txt\n"
                      "for i in $(seq 1000); do [ -e game-may-end ] && break; sleep 0.01; done\n"
                          + end + "\n"));

    GameLauncher launcher;
    QSignalSpy finished(&launcher, &GameLauncher::finished);
    QString error;
    QVERIFY(launcher.start(&error));
    QVERIFY(error.isEmpty());

    // start() returns while the game runs.
    QTRY_VERIFY(QFile::exists(QStringLiteral("game-folder.txt")));
    QCOMPARE(readFile(QStringLiteral("game-folder.txt")).trimmed(),
             QFile::encodeName(QDir::currentPath()));
    QCOMPARE(finished.count(), 0);

    QVERIFY(writeFile(QStringLiteral("game-may-end"), {}));
    QTRY_COMPARE(finished.count(), 1);
}

void tst_GameLauncher::gameThatCannotStart_data()
{
    QTest::addColumn<QByteArray>("game"); // empty: no game file
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QByteArray() << "introuvable dans le dossier du jeu";
    QTest::newRow("not a program") << QByteArray("pas un programme\n") << "pas pu démarrer";
}

void tst_GameLauncher::gameThatCannotStart()
{
    QFETCH(QByteArray, game);
    QFETCH(QString, reason);

    if (!game.isEmpty())
        QVERIFY(writeFile(gameFile, game));
    GameLauncher launcher;
    QSignalSpy finished(&launcher, &GameLauncher::finished);
    QString error;
    QVERIFY(!launcher.start(&error));
    QVERIFY2(error.contains(QStringLiteral("« tavrenox.exe »")), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!launcher.start(nullptr));
}

QTEST_GUILESS_MAIN(tst_GameLauncher)
#include "tst_gamelauncher.moc"
