/*
 * Runs the built program as a child process and judges it by its exit code, its two output streams
 * and the bytes left in the settings file. Each test starts from two new temporary folders: a game
 * folder holding the default settings, and a second one that is the program's working directory
 * and holds the profiles named in the arguments. Tests pass their arguments to run() and compare
 * what comes back. A list of the program's own data folder, taken before the first test, lets
 * every cleanup check that nothing was left there.
 */
#include <algorithm>
#include <functional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "buildtree.h"
#include "configfixtures.h"
#include "profilefixtures.h"
#include "profiles/profilecode.h"
#include "version.h"

using namespace ConfigFixtures;
using namespace ProfileFixtures;

// The editor run from a script: its options, what it says and its exit
// codes, on a game folder of the test's own.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase() runs once, init() and cleanup() around
    // every test function and every data row, so no row sees the files of another.
    void initTestCase();
    void init();
    void cleanup();
    void options_data();
    void options();
    void applyingTwiceChangesNothingTheSecondTime();
    void onlyThePartsAskedForAreApplied();
    void exportedCodeAppliedElsewhereGivesTheSameFile();
    void aReadOnlySettingsFileIsLeftAsItIs();
    void aRefusedCodeWritesNothing();

private:
    struct Result
    {
        // -1 when the program did not finish normally, so a crash cannot pass for one of the
        // expected codes.
        int exitCode;
        QString output;
        QString errors;
    };
    Result run(const QStringList &arguments);
    QString settingsFile() const { return game->filePath(QStringLiteral("data/config.ini")); }

    // Held by pointer so that init() can replace them: assigning a new folder destroys the
    // previous one, which deletes it from the disk.
    std::unique_ptr<QTemporaryDir> game;
    std::unique_ptr<QTemporaryDir> elsewhere;
    // What the program's own folder held before the first test.
    QStringList foundInProgramFolder;
};

namespace {

// The folder where the program keeps its own files. On Windows it is the
// player's own (a Wine prefix's under Wine), which no variable of the
// environment moves elsewhere; on Linux the test's own, under XDG_DATA_HOME.
QString programFolder()
{
#ifdef Q_OS_WIN
    // The test's own folders are in test mode, the program's are not.
    QStandardPaths::setTestModeEnabled(false);
    // The generic location holds no organisation or application name, and this process has a name
    // of its own, so the program's folder is added by hand.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Test mode must be back on before returning, or later lookups in this process would give the
    // player's real folders.
    QStandardPaths::setTestModeEnabled(true);
    return local + QStringLiteral("/Tavrenox");
#else
    // An empty name means there is no folder to watch: entriesOf() then gives an empty list and
    // cleanup() compares two empty lists.
    return QString();
#endif
}

// The folder, where it exists, and every folder and file in it, sorted.
QStringList entriesOf(const QString &folder)
{
    QStringList entries;
    // A missing folder gives an empty list, while an existing but empty one gives a list with its
    // own path: that is how a folder made by a run shows.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return entries;
    entries << folder;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // The iterator promises no order, and cleanup() compares two of these lists entry by entry.
    entries.sort();
    return entries;
}

} // namespace

void tst_CommandLine::initTestCase()
{
    foundInProgramFolder = entriesOf(programFolder());
}

void tst_CommandLine::init()
{
    // A game folder with the game and a player's settings; profiles beside.
    game = std::make_unique<QTemporaryDir>();
    elsewhere = std::make_unique<QTemporaryDir>();
    QVERIFY(writeFile(game->filePath(QStringLiteral("tavrenox.exe")), "jeu"));
    // These bytes are the reference: a test where nothing may be written compares the file with
    // defaultFile() again.
    QVERIFY(writeFile(settingsFile(), defaultFile()));
    Config keys = defaults();
    QVector<int> codes = keys.getKeys();
    codes[4] = 67; // "sauter" on C
    keys.setKeys(codes);
    keys.setMouseSensitivity(97);
    QString error;
    // Only two parts go into lan.ini: asking it for "son" must therefore fail, and applying "jeu"
    // alone must leave the changed key behind.
    QVERIFY(Profile::of(keys, ProfileParts::Touches | ProfileParts::JeuEtViseur)
                .write(elsewhere->filePath(QStringLiteral("lan.ini")), &error));
    QVERIFY(writeFile(elsewhere->filePath(QStringLiteral("mal.ini")),
                      "[gamma]\r\n12\r\n[Display]\r\n"));
}

// The program's own folder is left as the tests found it: the folders its
// runs made, which stay empty, are removed, and a file of theirs is a fault.
void tst_CommandLine::cleanup()
{
    // Entries that were there before the first test are taken off this list, so that only those
    // made since are removed.
    QStringList made = entriesOf(programFolder());
    for (const QString &found : std::as_const(foundInProgramFolder))
        made.removeOne(found);
    // A folder's entries sort after it: the deepest go first.
    std::sort(made.begin(), made.end(), std::greater<>());
    // rmdir() removes empty folders only. A file stays, and so do the folders above it, which
    // makes the comparison below fail.
    for (const QString &entry : std::as_const(made))
        QDir().rmdir(entry);
    QCOMPARE(entriesOf(programFolder()), foundInProgramFolder);
}

// Relative file names in the arguments, such as "lan.ini", are looked up in the second folder,
// since it is the working directory. The game folder is reached only when a test passes it with
// --dossier.
tst_CommandLine::Result tst_CommandLine::run(const QStringList &arguments)
{
    QProcess program;
    program.setWorkingDirectory(elsewhere->path());
    // The editor's own files on Linux, and the copy Windows keeps of a
    // protected game's settings, go to folders of the test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), elsewhere->filePath(QStringLiteral("xdg")));
    environment.insert(QStringLiteral("LOCALAPPDATA"),
                       elsewhere->filePath(QStringLiteral("local")));
    program.setProcessEnvironment(environment);
    program.start(buildTreePath(TAVRENOX_PROGRAM), arguments);
    // Also false when the program could not start. After a timeout, the process object kills the
    // program as it goes out of scope.
    if (!program.waitForFinished(60000))
        return { -1, QString(), program.errorString() };
    // Windows' line ends, as the program writes them there, read as lines.
    auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return { program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
             text(program.readAllStandardOutput()), text(program.readAllStandardError()) };
}

void tst_CommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows expect 64 when the arguments themselves are wrong, 1 when a file, code, part or
    // folder is refused or a check finds something, and 0 otherwise.
    QTest::addColumn<int>("exitCode");
    // This column and the next hold fragments to be found in the text, not the whole of it. An
    // empty output asks for silence on standard output; an empty errors accepts any text.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    const QString usage = QStringLiteral("Usage : tavrenox-config (--appliquer FICHIER");
    const QString help = QStringLiteral("Usage : tavrenox-config [OPTIONS] [FICHIER]");
    for (const char *option : { "--aide", "--help", "-h" })
        QTest::newRow(option) << QStringList { QLatin1String(option) } << 0 << help << QString();
    QTest::newRow("--version")
        << QStringList { QStringLiteral("--version") } << 0
        << QStringLiteral("tavrenox-config %1\n").arg(QLatin1String(ProgramVersion::text))
        << QString();
    // The usage must follow directly after the message's line end, as the two are searched for as
    // one fragment.
    QTest::newRow("an unknown option")
        << QStringList { QStringLiteral("--appliqer") } << 64 << QString()
        << QStringLiteral("tavrenox-config : option inconnue « --appliqer ».\n") + usage;
    QTest::newRow("a missing file")
        << QStringList { QStringLiteral("--appliquer") } << 64 << QString()
        << QStringLiteral("il manque FICHIER après « --appliquer »");
    QTest::newRow("two commands") << QStringList {
        QStringLiteral("--appliquer"), QStringLiteral("lan.ini"), QStringLiteral("--exporter"),
        QStringLiteral("x.ini")
    } << 64 << QString() << QStringLiteral("« --appliquer » et « --exporter » ne vont pas");
    QTest::newRow("no command") << QStringList { QStringLiteral("--parties"),
                                                 QStringLiteral("touches") }
                                << 64 << QString() << QStringLiteral("aucune commande");
    // One known part stands before the unknown one: the message must name the latter.
    QTest::newRow("an unknown part")
        << QStringList { QStringLiteral("--appliquer"), QStringLiteral("lan.ini"),
                         QStringLiteral("--parties"), QStringLiteral("touches,clavier") }
        << 64 << QString() << QStringLiteral("« clavier » n'est pas une partie");
    QTest::newRow("an argument too many")
        << QStringList { QStringLiteral("--exporter"), QStringLiteral("x.ini"),
                         QStringLiteral("y.ini") }
        << 64 << QString() << QStringLiteral("« y.ini » est de trop");
    QTest::newRow("a missing profile")
        << QStringList { QStringLiteral("--appliquer"), QStringLiteral("absent.ini") } << 1
        << QString() << QStringLiteral("est refusé : il est introuvable");
    QTest::newRow("a refused profile")
        << QStringList { QStringLiteral("--appliquer"), QStringLiteral("mal.ini") } << 1
        << QString() << QStringLiteral("luminosité : 12 n'est pas entre 0 et 8");
    // "son" is a valid part, so this is no usage error: the profile is read, found without it, and
    // its two parts from init() are listed.
    QTest::newRow("a part the profile lacks")
        << QStringList { QStringLiteral("--appliquer"), QStringLiteral("lan.ini"),
                         QStringLiteral("--parties"), QStringLiteral("son") }
        << 1 << QString()
        << QStringLiteral("Il n'y a pas de « Son » dans ce profil, qui contient Touches, Jeu et "
                          "viseur : rien n'est écrit.");
    // The codes this program makes begin with TAVRENOX1-, so the prefix alone tells the version
    // apart.
    QTest::newRow("a code of another version")
        << QStringList { QStringLiteral("--code"), QStringLiteral("TAVRENOX2-0123") } << 1
        << QString() << QStringLiteral("Ce code vient d'une autre version");
    QTest::newRow("a missing game folder")
        << QStringList { QStringLiteral("--dossier"), QStringLiteral("nulle-part"),
                         QStringLiteral("--verifier") }
        << 1 << QString()
        << QStringLiteral("Le dossier du jeu « nulle-part » est introuvable : rien n'est écrit.");
    // What a check finds is its result, so it goes to standard output, even though the exit code
    // is 1.
    QTest::newRow("checking a file the game misreads")
        << QStringList { QStringLiteral("--verifier"), QStringLiteral("mal.ini") } << 1
        << QStringLiteral("  ligne 2 : luminosité : 12 n'est pas entre 0 et 8\n"
                          "  ligne 3 : « [Display] » n'est pas une section que le jeu connaît\n")
        << QString();
    // A profile with only some of the parts is no fault for the check.
    QTest::newRow("checking a profile")
        << QStringList { QStringLiteral("--verifier"), QStringLiteral("lan.ini") } << 0
        << QStringLiteral("rien à signaler") << QString();
}

void tst_CommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.output.contains(output), qPrintable(result.output));
    QVERIFY2(result.errors.contains(errors), qPrintable(result.errors));
    // The search above cannot fail on an empty fragment, so this line asks that the output be
    // empty exactly when the row says so.
    QVERIFY2(output.isEmpty() == result.output.isEmpty(), qPrintable(result.output));
    // Nothing in the game's folder changed.
    QCOMPARE(readFile(settingsFile()), defaultFile());
}

void tst_CommandLine::applyingTwiceChangesNothingTheSecondTime()
{
    const QStringList apply { QStringLiteral("--appliquer"), QStringLiteral("lan.ini"),
                              QStringLiteral("--dossier"), game->path() };
    Result result = run(apply);
    QCOMPARE(result.exitCode, 0);
    // The profile carries every value of its two parts, but only those that differ from the file
    // are counted: the key at index 4 and the mouse sensitivity.
    QCOMPARE(result.output,
             QStringLiteral("« %1 » : 2 réglages changés :\n"
                            "  Sauter : Espace → C\n"
                            "  sensibilité de la souris : 120 → 97\n")
                 .arg(QDir::toNativeSeparators(settingsFile())));
    QCOMPARE(result.errors, QString());
    // The expected file is the default one with two lines replaced, so any other byte that changed
    // fails the comparison. 67 at index 4 is the key from init().
    const QByteArray applied = withValues(
        defaultFile(), { { "[keys]", keysLine({ 90, 83, 68, 81, 67 }) }, { "[mouse]", "97" } });
    QCOMPARE(readFile(settingsFile()), applied);

    result = run(apply);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output,
             QStringLiteral("Rien à changer : « %1 » a déjà ces réglages (Touches, Jeu et "
                            "viseur).\n")
                 .arg(QDir::toNativeSeparators(settingsFile())));
    QCOMPARE(readFile(settingsFile()), applied);
}

void tst_CommandLine::onlyThePartsAskedForAreApplied()
{
    const Result result = run({ QStringLiteral("--appliquer"), QStringLiteral("lan.ini"),
                                QStringLiteral("--parties"), QStringLiteral("jeu"),
                                QStringLiteral("--dossier"), game->path() });
    QCOMPARE(result.exitCode, 0);
    // The profile also has "sauter" on C, but that belongs to the part left out: the key line must
    // stay at its default.
    QCOMPARE(readFile(settingsFile()), withValues(defaultFile(), { { "[mouse]", "97" } }));
}

void tst_CommandLine::exportedCodeAppliedElsewhereGivesTheSameFile()
{
    // No setting of this record has its default value, so one lost on the way through the export
    // or the code would show in the final file.
    const QByteArray player = ConfigWriter::write(playerRecord());
    QVERIFY(writeFile(settingsFile(), player));
    Result result = run({ QStringLiteral("--exporter"), QStringLiteral("tout.ini"),
                          QStringLiteral("--dossier"), game->path() });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(elsewhere->filePath(QStringLiteral("tout.ini"))), player);

    result = run({ QStringLiteral("--code-de"), QStringLiteral("tout.ini") });
    QCOMPARE(result.exitCode, 0);
    // The line end printed after the code must go before the code is used as an argument.
    const QString code = result.output.trimmed();
    QVERIFY2(code.startsWith(QStringLiteral("TAVRENOX1-")) && code.size() < 200, qPrintable(code));

    QTemporaryDir other;
    // This folder starts from the defaults and has no tavrenox.exe: a settings file is enough
    // here, and the player's values can only come from the code.
    QVERIFY(writeFile(other.filePath(QStringLiteral("data/config.ini")), defaultFile()));
    result = run({ QStringLiteral("--code"), code, QStringLiteral("--dossier"), other.path() });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(other.filePath(QStringLiteral("data/config.ini"))), player);
}

void tst_CommandLine::aReadOnlySettingsFileIsLeftAsItIs()
{
    QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const Result result = run({ QStringLiteral("--appliquer"), QStringLiteral("lan.ini"),
                                QStringLiteral("--dossier"), game->path() });
    // Made writable again before the checks, because a failing check leaves the function at once
    // and the file would stay read-only.
    QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A failed write has its own exit code, unlike the 1 of a refused profile: lan.ini itself is
    // valid.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errors.contains(QStringLiteral("le fichier est en lecture seule")),
             qPrintable(result.errors));
    QCOMPARE(result.output, QString());
    QCOMPARE(readFile(settingsFile()), defaultFile());
}

void tst_CommandLine::aRefusedCodeWritesNothing()
{
    QString code = ProfileCode::pack(Profile::of(playerRecord(), ProfileParts::all()));
    // Without its last three characters the code still has the right prefix, so it must be refused
    // as cut short and not as coming from another version.
    code.chop(3);
    const Result result
        = run({ QStringLiteral("--code"), code, QStringLiteral("--dossier"), game->path() });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.startsWith(QStringLiteral("Ce code est coupé")),
             qPrintable(result.errors));
    QCOMPARE(readFile(settingsFile()), defaultFile());
}

// No display is needed, as this process opens no window. The moc file is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
