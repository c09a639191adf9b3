#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/gamelauncher.h"
#include "gamefoldertest.h"
#include "windowtest.h"

using namespace ConfigFixtures;

// Starting the game file of the game's folder, and noticing its return
// without blocking; the stand-in games are shell scripts (Linux only).
class tst_GameLauncher : public GameFolderTest
{
    Q_OBJECT

private slots:

    void finishedWhenTheGameReturns_data();
    void finishedWhenTheGameReturns();
    void gameThatCannotStart_data();
    void gameThatCannotStart();
};

namespace {

const QString gameFile = QStringLiteral("tavrenox.exe");

enum class Game { Missing, Folder, Text, Broken };

} // namespace

Q_DECLARE_METATYPE(Game)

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
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << Game::Missing
                             << "le fichier est introuvable dans le dossier du jeu";
    QTest::newRow("a folder of that name")
        << Game::Folder << "un dossier porte ce nom à la place du programme du jeu";
#ifdef Q_OS_WIN
    QTest::newRow("a text file of that name")
        << Game::Text << "le fichier n'est pas un programme (il est peut-être abîmé";
    // Where the file looks like a program, Windows' own words are no French.
    QTest::newRow("the start of a program alone")
        << Game::Broken << "le fichier n'est pas un programme Windows valide";
#else
    QTest::newRow("a text file of that name") << Game::Text << "n'a pas le droit d'exécution";
    QTest::newRow("a script whose interpreter is missing")
        << Game::Broken << "n'a pas pu démarrer (";
#endif
}

// The failure says in French what is wrong, and the system's words only
// where the file does not show it.
void tst_GameLauncher::gameThatCannotStart()
{
    QFETCH(Game, game);
    QFETCH(QString, reason);

    QVERIFY(QFile::remove(gameFile));
    switch (game) {
    case Game::Missing:
        break;
    case Game::Folder:
        QVERIFY(QDir().mkdir(gameFile));
        break;
    case Game::Text:
        QVERIFY(writeFile(gameFile, "pas un programme\n"));
        break;
    case Game::Broken:
#ifdef Q_OS_WIN
        QVERIFY(writeFile(gameFile, "MZ"));
#else
        QVERIFY(writeGame(gameFile, {}));
        QVERIFY(writeFile(gameFile, "#!/no/such/interpreter\n"));
#endif
        break;
    }
    GameLauncher launcher;
    QSignalSpy finished(&launcher, &GameLauncher::finished);
    QString error;
    QVERIFY(!launcher.start(&error));
    QVERIFY2(error.startsWith(QStringLiteral("Impossible de lancer « tavrenox.exe » : ")),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!launcher.start(nullptr));
}

QTEST_GUILESS_MAIN(tst_GameLauncher)
#include "tst_gamelauncher.moc"
