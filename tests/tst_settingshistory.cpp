/*
 * Runs real saves and starts in a scratch game folder and checks which copies of the settings file
 * the history then holds, in what order and with what origin. A Config reports its saves to the
 * history once setSaveWatcher() has linked them; a start is played by calling keepAtStart() with
 * the file's name and the Config read from it. The copies lie in a folder that PlayerFolder
 * derives from the game's path. In each test the history is declared before the Config, so it
 * outlives the object that points to it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "configfixtures.h"
#include "history/settingshistory.h"
#include "playerfoldertest.h"
#include "settings/config.h"
#include "settings/configlayout.h"
#include "settings/configwriter.h"
#include "settings/playerfolder.h"

using namespace ConfigFixtures;
using Origin = SettingsHistory::Origin;

// The history of the settings file: what each save and each start keep, in
// the player's own folder and never in the game's.
class tst_SettingsHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoSavesKeepBothEarlierFiles();
    void theSameSettingsAreKeptOnce();
    void anotherProgramsChangeIsKeptAtStart();
    void anUnchangedFileKeepsNothingAtStart();
    void theOldestGoFirst();
    void anUnwritableFolderLeavesTheSaveAlone();
    void aDamagedCopyIsUnreadable();
};

namespace {

QByteArray bytesOf(const SettingsHistory::Version &version)
{
    return readFile(version.file);
}

// The copies' bytes, newest first.
QByteArrayList keptFiles(const SettingsHistory &history)
{
    // Reads the copies in the order of versions(), so that comparing the result with a list checks
    // number, order and content at once.
    QByteArrayList files;
    for (const SettingsHistory::Version &version : history.versions())
        files.append(bytesOf(version));
    return files;
}

// A hand-written file of the player's, comment and all.
QByteArray playersFile()
{
    // The mouse is at 97 where the default is 120, so a test that sets 120 and saves is sure to
    // change the file.
    return "// mes réglages\n" + withValues(defaultFile(), { { "[mouse]", "97" } });
}

} // namespace

// Qt Test calls this before the tests and runs none of them if it fails, so no history is written
// when the folder named by the environment variable does not exist.
void tst_SettingsHistory::initTestCase()
{
    // The test's own player's folder, not the player's.
    QVERIFY(QDir(QFile::decodeName(qgetenv(PlayerFolderTest::folderVariable))).exists());
    QVERIFY(!PlayerFolder::root().isEmpty());
}

void tst_SettingsHistory::twoSavesKeepBothEarlierFiles()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    QVERIFY(writeFile(QLatin1String(Config::FileName), playersFile()));
    // Listed before the first save, to show at the end that the saves leave no further file beside
    // the settings.
    const QStringList gameFiles = QDir(QStringLiteral("data")).entryList(QDir::AllEntries);

    SettingsHistory history(PlayerFolder(game.path()).historyFolder());
    Config config(Config::FileName);
    config.setSaveWatcher(&history);
    config.setMouseSensitivity(120);
    // This save adds two copies, the file it replaces and the file it writes. The second save adds
    // only one, as the file it replaces is already held, which makes three in all.
    QVERIFY(config.save());
    const QByteArray first = readFile(QLatin1String(Config::FileName));
    config.setGamma(3);
    QVERIFY(config.save());
    const QByteArray second = readFile(QLatin1String(Config::FileName));

    // The player's own file before the first save, then each file written.
    QCOMPARE(keptFiles(history), QByteArrayList({ second, first, playersFile() }));
    const QList<SettingsHistory::Version> versions = history.versions();
    QCOMPARE(versions[0].origin, Origin::Saved);
    QCOMPARE(versions[1].origin, Origin::Saved);
    QCOMPARE(versions[2].origin, Origin::BeforeSave);
    QVERIFY(!history.folder().startsWith(game.path()));
    QCOMPARE(QDir(QStringLiteral("data")).entryList(QDir::AllEntries), gameFiles);
    QCOMPARE(QDir(game.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({ QStringLiteral("data") }));
}

void tst_SettingsHistory::theSameSettingsAreKeptOnce()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    QVERIFY(writeFile(QLatin1String(Config::FileName), playersFile()));
    SettingsHistory history(PlayerFolder(game.path()).historyFolder());
    Config config(Config::FileName);
    config.setSaveWatcher(&history);
    QVERIFY(config.save());
    QVERIFY(config.save());
    // One copy is the player's file, the other what the first save wrote. The second save writes
    // the same settings and adds none.
    QCOMPARE(history.versions().size(), 2);

    // Saving again what an older copy holds moves that copy to the front.
    config.setGamma(1);
    QVERIFY(config.save());
    // 5 is the default gamma, which the player's file had too, so this save writes again what the
    // very first one wrote. The count stays at 3 instead of reaching 4.
    config.setGamma(5);
    QVERIFY(config.save());
    const QByteArrayList files = keptFiles(history);
    QCOMPARE(files.size(), 3);
    QCOMPARE(files.first(), readFile(QLatin1String(Config::FileName)));
    QCOMPARE(history.versions().first().origin, Origin::Saved);
}

void tst_SettingsHistory::anotherProgramsChangeIsKeptAtStart()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    const QString folder = PlayerFolder(game.path()).historyFolder();
    {
        // This block is the first run of the editor. Once it ends both objects are gone, and the
        // next history can know of the last save only from what lies in the folder.
        SettingsHistory history(folder);
        Config config(Config::FileName);
        history.keepAtStart(config.fileName(), config);
        config.setSaveWatcher(&history);
        QVERIFY(config.save());
    }
    // Between two starts, the game puts Sauter and Tirer back and changes
    // the mouse and the sound.
    const QByteArray theirs = withValues(defaultFile(),
                                         { { "[keys]", keysLine({ 90, 83, 68, 81, 67, 17, 2 }) },
                                           { "[mouse]", "97" },
                                           { "[sound]", "50,100" } });
    // Against the defaults saved above, this file differs in Sauter, Tirer, the mouse and the
    // first sound value. The second sound value, 100, is the default, so the changes are four and
    // not five.
    QVERIFY(writeFile(QLatin1String(Config::FileName), theirs));

    SettingsHistory history(folder);
    const Config config(Config::FileName);
    history.keepAtStart(config.fileName(), config);
    QCOMPARE(history.versions().first().origin, Origin::ChangedElsewhere);
    QCOMPARE(bytesOf(history.versions().first()), theirs);
    // A failed QVERIFY returns from the test, so the result is dereferenced below only when there
    // is one.
    QVERIFY(history.changedElsewhere());
    QCOMPARE(SettingsHistory::elsewhereLine(*history.changedElsewhere()),
             QStringLiteral("Depuis votre dernier enregistrement, un autre programme a changé 4 "
                            "réglages, dont les touches Sauter et Tirer."));
    // Called without a limit, summary() names three changes and counts the rest: 4 - 3 leaves "1
    // autre".
    QCOMPARE(history.changedElsewhere()->summary(),
             QStringLiteral("Sauter : Espace → C ; Tirer : Clic G → Clic D ; sensibilité "
                            "de la souris : 120 → 97 ; et 1 autre"));
}

void tst_SettingsHistory::anUnchangedFileKeepsNothingAtStart()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    QVERIFY(writeFile(QLatin1String(Config::FileName), playersFile()));
    SettingsHistory history(PlayerFolder(game.path()).historyFolder());
    const Config config(Config::FileName);
    // The first start keeps the file as found, without a word.
    history.keepAtStart(config.fileName(), config);
    QCOMPARE(keptFiles(history), QByteArrayList({ playersFile() }));
    QCOMPARE(history.versions().first().origin, Origin::FoundAtStart);
    QVERIFY(!history.changedElsewhere());
    // A second start meets the file that is already the newest copy: nothing is added and no
    // change is reported.
    history.keepAtStart(config.fileName(), config);
    QCOMPARE(history.versions().size(), 1);
    QVERIFY(!history.changedElsewhere());
}

void tst_SettingsHistory::theOldestGoFirst()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    SettingsHistory history(PlayerFolder(game.path()).historyFolder());
    // The copies below are written by hand before any save has run, so the folder has to be made
    // here.
    QVERIFY(PlayerFolder::make(history.folder()));
    // 110 copies of this year, one a day, and five of more than a year ago.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto copyName = [](const QDateTime &when, int n) {
        const QString time = when.toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
        // One arg() call fills both %1, so the time stands twice in the name. The number is padded
        // with zeros to 16 digits: for 1 the name ends in 0000000000000001.ini.
        return QStringLiteral("%1-%1-editeur-%2.ini").arg(time).arg(n, 16, 10, QLatin1Char('0'));
    };
    // The mouse value runs from 1 to 110, so no two daily copies hold the same settings and none
    // holds the default of 120.
    for (int day = 1; day <= 110; ++day)
        QVERIFY(writeFile(history.folder() + QLatin1Char('/') + copyName(now.addDays(-day), day),
                          withValues(defaultFile(), { { "[mouse]", QByteArray::number(day) } })));
    // These copies are 730 to 2190 days old, and their numbers, 1002 to 1006, stay clear of the
    // daily ones.
    for (int year = 2; year <= 6; ++year)
        QVERIFY(writeFile(history.folder() + QLatin1Char('/')
                              + copyName(now.addDays(-365 * year), 1000 + year),
                          defaultFile()));

    Config config(Config::FileName);
    config.setSaveWatcher(&history);
    QVERIFY(config.save());
    const QList<SettingsHistory::Version> versions = history.versions();
    QCOMPARE(versions.size(), SettingsHistory::MaxCopies);
    // Counted on disk as well, so that the surplus copies have to be deleted and not just left out
    // of versions().
    QCOMPARE(QDir(history.folder()).entryList({ QStringLiteral("*.ini") }).size(),
             SettingsHistory::MaxCopies);
    QCOMPARE(bytesOf(versions.first()), readFile(QLatin1String(Config::FileName)));
    // The newest 99 of the others stay.
    QCOMPARE(versions.last().kept.date(), now.addDays(-99).date());
}

void tst_SettingsHistory::anUnwritableFolderLeavesTheSaveAlone()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    // A file where the history's folder would be.
    const QString folder = PlayerFolder(game.path()).historyFolder();
    QVERIFY(writeFile(folder, "pas un dossier"));
    SettingsHistory history(folder);
    Config config(Config::FileName);
    history.keepAtStart(config.fileName(), config);
    config.setSaveWatcher(&history);
    config.setGamma(2);
    // The start and the save both meet the blocked folder, yet the save must succeed and the new
    // gamma must reach the file. The trouble shows only in failure().
    QVERIFY(config.save());
    QCOMPARE(Config(Config::FileName).getGamma(), 2);
    QVERIFY2(history.failure().startsWith(
                 QStringLiteral("L'historique des réglages ne peut pas être gardé. Le dossier « ")),
             qPrintable(history.failure()));
    QVERIFY(history.versions().isEmpty());
}

void tst_SettingsHistory::aDamagedCopyIsUnreadable()
{
    ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    SettingsHistory history(PlayerFolder(game.path()).historyFolder());
    Config config(Config::FileName);
    config.setSaveWatcher(&history);
    config.setGamma(2);
    QVERIFY(config.save());
    const SettingsHistory::Version version = history.versions().first();
    QCOMPARE(SettingsHistory::load(version)->getGamma(), 2);
    // The same Version is loaded before and after this change, so load() has to go by the file as
    // it is now and return nothing, rather than settings other than those kept.
    QVERIFY(writeFile(version.file, withValues(defaultFile(), { { "[gamma]", "7" } })));
    QVERIFY(!SettingsHistory::load(version));
}

QTEST_GUILESS_MAIN(tst_SettingsHistory)
#include "tst_settingshistory.moc"
