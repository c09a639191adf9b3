/*
 * Checks how the editor settles on a game folder and then on the settings file to edit for it,
 * along with the French texts shown about both. The choice between folders rests on the game's
 * file being present, and the choice between files on a copy existing under the local application
 * data folder. Tests that need real files build them in temporary folders, while the title and
 * copy path tests work on path strings alone.
 */
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "settings/gamelocation.h"
#include "configfixtures.h"
#include "settings/config.h"

using namespace ConfigFixtures;

// The folder the editor works in, the one that holds the game's program,
// and the settings file it edits there: the game's own, or the copy Windows
// keeps of it for the player.
class tst_GameLocation : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void warningNamesTheFolder();
    void windowTitle_data();
    void windowTitle();
    void virtualStoreCopy_data();
    void virtualStoreCopy();
    void virtualStoreCopyIsReadAndSaved();
    void refusesNewFiles_data();
    void refusesNewFiles();
    void protectedFolderAdvice();
};

namespace {

// What stands in a folder under the game file's name: a file for Program, a directory for Folder,
// nothing for the other two.
enum class Game { None, Program, Folder, DataOnly };

} // namespace

// QTest carries the values of a row by metatype, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Game)

void tst_GameLocation::choose_data()
{
    QTest::addColumn<Game>("working");
    QTest::addColumn<Game>("program");
    QTest::addColumn<bool>("programChosen");

    // The working folder wins a tie. It is also the answer when neither folder holds the game, so
    // choose() gives a folder in every case.
    QTest::newRow("both hold the game") << Game::Program << Game::Program << false;
    QTest::newRow("the working directory alone") << Game::Program << Game::None << false;
    QTest::newRow("a shortcut that names no folder to start in")
        << Game::None << Game::Program << true;
    QTest::newRow("neither holds the game") << Game::None << Game::None << false;
    QTest::newRow("a launcher's folder with a data folder of its own")
        << Game::DataOnly << Game::Program << true;
    QTest::newRow("a folder called tavrenox.exe is no game")
        << Game::Folder << Game::Program << true;
    QTest::newRow("nor beside the program") << Game::None << Game::Folder << false;
}

void tst_GameLocation::choose()
{
    QFETCH(Game, working);
    QFETCH(Game, program);
    QFETCH(bool, programChosen);

    const QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const auto &[name, game] : { std::pair(QStringLiteral("work"), working),
                                      std::pair(QStringLiteral("program"), program) }) {
        // Both folders get a data folder in every row, so its presence cannot sway the choice;
        // only the game file can.
        QVERIFY(dir.mkpath(name + QStringLiteral("/data")));
        const QString gamePath
            = dir.filePath(name + QLatin1Char('/') + QLatin1String(GameLocation::gameFile));
        // Two bytes are enough: the test asks for a file of that name, not for a program that
        // runs.
        if (game == Game::Program)
            QVERIFY(writeFile(gamePath, "MZ"));
        else if (game == Game::Folder)
            QVERIFY(QDir().mkdir(gamePath));
    }

    const QString workPath = dir.filePath(QStringLiteral("work"));
    const QString programPath = dir.filePath(QStringLiteral("program"));
    QCOMPARE(GameLocation::holdsGame(workPath), working == Game::Program);
    // The chosen path has to come back exactly as it was passed in, since the strings themselves
    // are compared.
    QCOMPARE(GameLocation::choose(workPath, programPath), programChosen ? programPath : workPath);
}

// The warning names the folder it looked in as the player's system writes
// it, absolute, and says where to start the editor from.
void tst_GameLocation::warningNamesTheFolder()
{
    const ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QString text = GameLocation::missingGameWarning(QStringLiteral("."));
    const QString absolute = QDir::toNativeSeparators(QDir::currentPath());
    QVERIFY2(text.contains(QStringLiteral("« ") + absolute + QStringLiteral(" »")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("« tavrenox.exe »")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("depuis le dossier du jeu")), qPrintable(text));
}

void tst_GameLocation::windowTitle_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");

    // A folder named like the game, whatever its case, gives the plain title. Any other name is
    // added after a dash, so that windows opened on two copies of the game can be told apart.
    const QString name = QStringLiteral("Réglages de Tavrenox");
    QTest::newRow("the game's own folder") << "Jeux/Tavrenox" << name;
    QTest::newRow("its name in another case") << "Jeux/TAVRENOX" << name;
    QTest::newRow("another folder")
        << "Jeux/Tavrenox-essai" << name + QStringLiteral(" — Tavrenox-essai");
    QTest::newRow("a folder with accents")
        << "Jeux/Copie de sécurité" << name + QStringLiteral(" — Copie de sécurité");
}

void tst_GameLocation::windowTitle()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);

    // The root makes the path absolute on each platform. The folders are never created, so the
    // title has to come from the path alone.
    QCOMPARE(GameLocation::windowTitle(QDir::rootPath() + folder), title);
}

void tst_GameLocation::virtualStoreCopy_data()
{
    QTest::addColumn<QString>("gameFolder");
    QTest::addColumn<QString>("copy");

    const QString store = QStringLiteral("C:/Users/Léa/AppData/Local");
    QTest::newRow("under Program Files (x86)")
        << QStringLiteral("C:/Program Files (x86)/Tavrenox")
        << store + QStringLiteral("/VirtualStore/Program Files (x86)/Tavrenox/data/config.ini");
    // Only the "D:" is dropped: Jeux/Tavrenox lands under the store on C:, with no trace of the
    // drive it came from.
    QTest::newRow("on another drive")
        << QStringLiteral("D:/Jeux/Tavrenox")
        << store + QStringLiteral("/VirtualStore/Jeux/Tavrenox/data/config.ini");
    QTest::newRow("a folder without a drive letter")
        << QStringLiteral("/opt/tavrenox")
        << store + QStringLiteral("/VirtualStore/opt/tavrenox/data/config.ini");
}

// The folder's path, without its drive letter, under "VirtualStore" of the
// player's local application data folder.
void tst_GameLocation::virtualStoreCopy()
{
    QFETCH(QString, gameFolder);
    QFETCH(QString, copy);

    // Has to be the same text as in the data function, which builds the expected paths from it.
    const QString store = QStringLiteral("C:/Users/Léa/AppData/Local");
    QCOMPARE(GameLocation::virtualStoreCopy(gameFolder, store), copy);
}

// Where the copy exists, it is the file read and saved, and the game
// folder's own file stays as it was; elsewhere the game folder's own file
// is. The local application data folder is a test folder.
void tst_GameLocation::virtualStoreCopyIsReadAndSaved()
{
    const ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    const QTemporaryDir appData;
    QVERIFY(appData.isValid());
    // The gamma tells the files apart: 1 in the game folder's own file, 7 in the copy and 3 after
    // the save.
    const QByteArray own = withValues(defaultFile(), { { "[gamma]", "1" } });
    QVERIFY(writeFile(QLatin1String(Config::FileName), own));

    // No copy exists yet, so the answer is Config::FileName itself, not a path joined to the
    // folder. An empty application data path gives the same answer, both here and once the copy
    // exists.
    QCOMPARE(GameLocation::settingsFile(QDir::currentPath(), appData.path()),
             QLatin1String(Config::FileName));
    QCOMPARE(GameLocation::settingsFile(QDir::currentPath(), QString()),
             QLatin1String(Config::FileName));

    const QString copy = GameLocation::virtualStoreCopy(QDir::currentPath(), appData.path());
    // Written only after the checks above, which need the copy to be absent.
    QVERIFY(writeFile(copy, withValues(defaultFile(), { { "[gamma]", "7" } })));
    const QString chosen = GameLocation::settingsFile(QDir::currentPath(), appData.path());
    QCOMPARE(chosen, copy);
    QCOMPARE(GameLocation::settingsFile(QDir::currentPath(), QString()),
             QLatin1String(Config::FileName));

    Config config(chosen);
    // A 1 here would mean that the game folder's own file had been read.
    QCOMPARE(config.getGamma(), 7);
    config.setGamma(3);
    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    // Comparing whole files shows that the save changed the gamma and nothing else; the next line
    // shows that the own file still holds its 1.
    QCOMPARE(readFile(copy), withValues(defaultFile(), { { "[gamma]", "3" } }));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), own);

    const QString note = GameLocation::virtualStoreNote(copy);
    QVERIFY2(
        note.contains(QStringLiteral("« ") + QDir::toNativeSeparators(copy) + QStringLiteral(" »")),
        qPrintable(note));
    QVERIFY(!note.contains(QLatin1Char('\n')));
}

// Only an existing folder that takes no new file counts as refusing. A false answer therefore
// doesn't mean that a file could be made there, as the last two rows show.
void tst_GameLocation::refusesNewFiles_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("refuses");

    QTest::newRow("a folder that takes files") << QByteArray("folder") << false;
    QTest::newRow("a folder that refuses them") << QByteArray("read-only folder") << true;
    // The save says why itself.
    QTest::newRow("a file in place of the folder") << QByteArray("file") << false;
    QTest::newRow("no folder at all") << QByteArray("missing") << false;
}

// Only tried where a save failed; the try leaves nothing behind.
void tst_GameLocation::refusesNewFiles()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, refuses);

    const ScratchFolder game;
    QVERIFY(game.isValid());
    const QString data = QStringLiteral("data");
    // Matches both "folder" and "read-only folder"; for "missing" nothing is made at all.
    if (kind.endsWith("folder"))
        QVERIFY(game.makeDataFolder());
    else if (kind == "file")
        QVERIFY(writeFile(data, "not a folder"));
    if (kind == "read-only folder") {
        // Without the write permission no file can be added, while the execute permission still
        // lets the folder be entered.
        QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Gives the write permission back however the block is left, including by a failed check
        // or a skip, which both return early. It runs before the scratch folder is destroyed, so
        // the clean-up finds a writable folder.
        const auto restore = qScopeGuard([&data] {
            QFile::setPermissions(
                data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // Permissions don't stop every user: root, for one, can write here all the same. The
        // test's own try finds this out and skips, as the expected refusal could not happen.
        if (writeFile(QStringLiteral("data/probe"), {}))
            QSKIP("This user may write into any folder");
        QVERIFY(GameLocation::refusesNewFiles(data));
        return;
    }
    QCOMPARE(GameLocation::refusesNewFiles(data), refuses);
    // The try has to remove whatever it made. The other kinds have no writable folder to look
    // into.
    if (kind == "folder")
        QVERIFY(QDir(data).isEmpty());
}

// Looks for the key words only, so the sentences around them can be reworded freely.
void tst_GameLocation::protectedFolderAdvice()
{
    const QString text = GameLocation::protectedFolderAdvice();
    QVERIFY2(text.contains(QStringLiteral("protégé")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("administrateur")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("hors de « Program Files »")), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_GameLocation)
#include "tst_gamelocation.moc"
