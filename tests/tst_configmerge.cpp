#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <QDir>
#include <QTest>

#include "configfixtures.h"

using namespace ConfigFixtures;

namespace {

QByteArray settingsFile()
{
    return readFile(QLatin1String(Config::FileName));
}

// Another program writes the file: the default file with those lines.
bool otherProgramWrites(const SettingsLines &lines)
{
    return writeFile(QLatin1String(Config::FileName), withValues(defaultFile(), lines));
}

} // namespace

// A save reads the file again first and keeps what another program changed
// in it since it was read or last saved.
class tst_ConfigMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void otherProgramsChangesKept_data();
    void otherProgramsChangesKept();
    void resolutionIsOneSetting();
    void unchangedFileGivesNoNote();
    void fileDeletedBeforeTheSaveIsSaved();
    void fileUnreadableBeforeTheSaveIsKept();
    void twoEditorsSavingInTurn();
    void failedSaveTakesNothing();
    void fileCutShortResetsNothing_data();
    void fileCutShortResetsNothing();
    void slowWriterDuringTheSave_data();
    void slowWriterDuringTheSave();

private:
    std::unique_ptr<ScratchFolder> folder;
};

// Each test in a game folder of its own with an empty "data" folder.
void tst_ConfigMerge::init()
{
    folder = std::make_unique<ScratchFolder>();
    QVERIFY(folder->isValid());
    QVERIFY(folder->makeDataFolder());
}

void tst_ConfigMerge::cleanup()
{
    folder.reset();
}

void tst_ConfigMerge::otherProgramsChangesKept_data()
{
    using Change = std::function<void(Config &)>;
    QTest::addColumn<bool>("fileAtStart");
    QTest::addColumn<Change>("player");
    QTest::addColumn<SettingsLines>("other");
    QTest::addColumn<SettingsLines>("saved");
    QTest::addColumn<QStringList>("noteWords");

    const Change brightness = [](Config &c) { c.setGamma(3); };
    QTest::newRow("another setting is kept")
        << true << brightness << SettingsLines { { "[mouse]", "200" } }
        << SettingsLines { { "[gamma]", "3" }, { "[mouse]", "200" } }
        << QStringList { QStringLiteral("changé par un autre programme"),
                         QStringLiteral("ses changements ont été gardés (la sensibilité de la "
                                        "souris)") };
    QTest::newRow("the player wins on the same setting")
        << true << brightness << SettingsLines { { "[gamma]", "7" }, { "[sound]", "100,40" } }
        << SettingsLines { { "[gamma]", "3" }, { "[sound]", "100,40" } }
        << QStringList { QStringLiteral("ses changements ont été gardés (le volume de la "
                                        "musique)"),
                         QStringLiteral("votre valeur l'emporte (la luminosité)") };
    QTest::newRow("the same value on both sides")
        << true << brightness << SettingsLines { { "[gamma]", "3" } }
        << SettingsLines { { "[gamma]", "3" } }
        << QStringList { QStringLiteral("gardés (la luminosité)") };
    QTest::newRow("one key of each side") << true << Change([](Config &c) {
        QVector<int> keys = c.getKeys();
        keys[0] = 65;
        c.setKeys(keys);
    }) << SettingsLines { { "[keys]", keysLine({ 90, 66 }) } }
                                          << SettingsLines { { "[keys]", keysLine({ 65, 66 }) } }
                                          << QStringList { QStringLiteral("gardés (les touches)") };
    QTest::newRow("a server name")
        << true << brightness << SettingsLines { { "[server_tchat]", "tchat.exemple.fr" } }
        << SettingsLines { { "[gamma]", "3" }, { "[server_tchat]", "tchat.exemple.fr" } }
        << QStringList { QStringLiteral("(le serveur tchat)") };
    QTest::newRow("many settings are counted")
        << true << brightness
        << SettingsLines { { "[debug]", "true" },
                           { "[display]", "800,600,16,75,85,true,true" },
                           { "[mouse]", "90" } }
        << SettingsLines { { "[debug]", "true" },
                           { "[gamma]", "3" },
                           { "[display]", "800,600,16,75,85,true,true" },
                           { "[mouse]", "90" } }
        << QStringList { QStringLiteral("gardés (8 réglages)") };
    // The folder had no file when the editor started; the game wrote one.
    QTest::newRow("a file that appeared")
        << false << brightness << SettingsLines { { "[mouse]", "200" } }
        << SettingsLines { { "[gamma]", "3" }, { "[mouse]", "200" } }
        << QStringList { QStringLiteral("(la sensibilité de la souris)") };
}

void tst_ConfigMerge::otherProgramsChangesKept()
{
    using Change = std::function<void(Config &)>;
    QFETCH(bool, fileAtStart);
    QFETCH(Change, player);
    QFETCH(SettingsLines, other);
    QFETCH(SettingsLines, saved);
    QFETCH(QStringList, noteWords);

    if (fileAtStart)
        QVERIFY(otherProgramWrites({}));
    Config config(Config::FileName);
    player(config);
    QVERIFY(otherProgramWrites(other));

    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    const QByteArray expected = withValues(defaultFile(), saved);
    QCOMPARE(lines(settingsFile()), lines(expected));
    // The record holds what was saved.
    QCOMPARE(ConfigWriter::write(config), expected);
    for (const QString &words : noteWords)
        QVERIFY2(config.saveNote().contains(words), qPrintable(config.saveNote()));
    QVERIFY2(config.saveNote().contains(QStringLiteral("« data/config.ini »")),
             qPrintable(config.saveNote()));

    // The changes are taken once: the next save finds the file as it left it.
    QVERIFY(config.save());
    QCOMPARE(config.saveNote(), QString());
    QCOMPARE(settingsFile(), expected);
}

// Width and height go together: where the player picked a mode of the same
// width, another program's other mode does not lend it its width.
void tst_ConfigMerge::resolutionIsOneSetting()
{
    QVERIFY(otherProgramWrites({ { "[display]", "1280,720,0,60,60,false,false" } }));
    Config config(Config::FileName);
    config.setResolutionIndex(3);
    QVERIFY(otherProgramWrites({ { "[display]", "1920,1080,0,60,60,false,false" } }));

    QVERIFY(config.save());
    QCOMPARE(
        lines(settingsFile()),
        lines(withValues(defaultFile(), { { "[display]", "1280,1024,0,60,60,false,false" } })));
    QVERIFY2(config.saveNote().contains(QStringLiteral("votre valeur l'emporte (la résolution)")),
             qPrintable(config.saveNote()));
    QVERIFY2(!config.saveNote().contains(QStringLiteral("gardés")), qPrintable(config.saveNote()));
}

void tst_ConfigMerge::unchangedFileGivesNoNote()
{
    // Comments and spacing are the other program's, the values are the same.
    QVERIFY(writeFile(QLatin1String(Config::FileName), "[mouse]\n// moi\n150\n"));
    Config config(Config::FileName);
    QVERIFY(writeFile(QLatin1String(Config::FileName), "[mouse] 150\n"));
    config.setGamma(2);
    QVERIFY(config.save());
    QCOMPARE(config.saveNote(), QString());
    QCOMPARE(settingsFile(),
             withValues(defaultFile(), { { "[gamma]", "2" }, { "[mouse]", "150" } }));
}

// A file deleted meanwhile gets the record whole.
void tst_ConfigMerge::fileDeletedBeforeTheSaveIsSaved()
{
    QVERIFY(otherProgramWrites({ { "[mouse]", "200" } }));
    Config config(Config::FileName);
    config.setGamma(3);
    QVERIFY(QFile::remove(QLatin1String(Config::FileName)));

    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    QCOMPARE(config.saveNote(), QString());
    QCOMPARE(settingsFile(),
             withValues(defaultFile(), { { "[gamma]", "3" }, { "[mouse]", "200" } }));
}

// A file that became unreadable is refused as at start, and left as it is.
void tst_ConfigMerge::fileUnreadableBeforeTheSaveIsKept()
{
    QVERIFY(otherProgramWrites({}));
    Config config(Config::FileName);
    config.setGamma(3);
    QVERIFY(QFile::remove(QLatin1String(Config::FileName)));
    QVERIFY(QDir().mkpath(QStringLiteral("data/config.ini/dedans")));

    QString error;
    QVERIFY(!config.save(&error));
    QVERIFY2(error.contains(QStringLiteral("« data/config.ini »")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("il ne peut plus être lu (un dossier porte ce nom)")),
             qPrintable(error));
    QVERIFY(QFileInfo(QStringLiteral("data/config.ini/dedans")).isDir());
    QCOMPARE(config.getGamma(), 3);
}

// Two editors open at once keep each other's changes, save after save.
void tst_ConfigMerge::twoEditorsSavingInTurn()
{
    QVERIFY(otherProgramWrites({}));
    Config first(Config::FileName);
    Config second(Config::FileName);

    first.setGamma(3);
    QVERIFY(first.save());
    QCOMPARE(first.saveNote(), QString());
    second.setMouseSensitivity(200);
    QVERIFY(second.save());
    QVERIFY(second.saveNote().contains(QStringLiteral("(la luminosité)")));
    first.setSoundVolume(40);
    QVERIFY(first.save());
    QVERIFY(first.saveNote().contains(QStringLiteral("(la sensibilité de la souris)")));
    second.setCrosshair(4);
    QVERIFY(second.save());
    QVERIFY(second.saveNote().contains(QStringLiteral("(le volume du son)")));

    const QByteArray expected = withValues(defaultFile(),
                                           { { "[gamma]", "3" },
                                             { "[mouse]", "200" },
                                             { "[viseur]", "4,0,false,true" },
                                             { "[sound]", "40,100" } });
    QCOMPARE(lines(settingsFile()), lines(expected));
    QCOMPARE(ConfigWriter::write(second), expected);
}

// A save that fails takes nothing into the record: the window keeps
// showing what it holds.
void tst_ConfigMerge::failedSaveTakesNothing()
{
    QVERIFY(otherProgramWrites({}));
    Config config(Config::FileName);
    config.setGamma(3);
    QVERIFY(otherProgramWrites({ { "[mouse]", "200" } }));
    QVERIFY(QFile::setPermissions(QLatin1String(Config::FileName), QFileDevice::ReadOwner));

    QVERIFY(!config.save());
    QCOMPARE(config.getMouseSensitivity(), 120);
    QCOMPARE(config.saveNote(), QString());

    QVERIFY(QFile::setPermissions(QLatin1String(Config::FileName),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(config.save());
    QCOMPARE(config.getMouseSensitivity(), 200);
}

namespace {

// A player's file where no setting holds its default, so that a default
// written in place of any of them shows.
QByteArray playersFile()
{
    return ConfigWriter::write(alternateRecord(1));
}

} // namespace

void tst_ConfigMerge::fileCutShortResetsNothing_data()
{
    QTest::addColumn<QByteArray>("cut");

    const QByteArray file = playersFile();
    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("150 bytes") << file.left(150);
    QTest::newRow("half") << file.left(file.size() / 2);
    QTest::newRow("all but the last byte") << file.left(file.size() - 1);
    QTest::newRow("no [sound] section") << file.left(file.indexOf("[sound]"));
    QTest::newRow("one section") << QByteArray("[gamma]\r\n2\r\n");
    QTest::newRow("a cut in a comment") << file.left(200) + "\n// le jeu a";
}

// A file that holds less than the settings (cut short, emptied, a section
// gone) changed none of those it lacks: every one keeps the player's value,
// and the line names nothing as taken.
void tst_ConfigMerge::fileCutShortResetsNothing()
{
    QFETCH(QByteArray, cut);

    QVERIFY(writeFile(QLatin1String(Config::FileName), playersFile()));
    Config config(Config::FileName);
    config.setFpsLimit(75);
    Config expected = config;
    QVERIFY(writeFile(QLatin1String(Config::FileName), cut));

    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    QCOMPARE(config.saveNote(), QString());
    QCOMPARE(lines(settingsFile()), lines(ConfigWriter::write(expected)));
    QCOMPARE(ConfigWriter::write(config), ConfigWriter::write(expected));
}

void tst_ConfigMerge::slowWriterDuringTheSave_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("writerKept"); // on every system

    // Within the moment a save waits for a file cut short, or past it.
    QTest::newRow("a pause of 30 ms") << 30 << true;
    // A file open in another program for writing is not replaced: the save
    // tries again, reading it again each time.
    QTest::newRow("a pause of 600 ms") << 600 << true;
}

// Another program writes the file in place, as the game's C runtime does:
// emptied, half of it, a pause, the rest. The save in the middle resets
// nothing, and keeps the writer's change where the writer ends before it.
void tst_ConfigMerge::slowWriterDuringTheSave()
{
    QFETCH(int, pauseMs);
    QFETCH(bool, writerKept);

    QVERIFY(writeFile(QLatin1String(Config::FileName), playersFile()));
    Config config(Config::FileName);
    config.setFpsLimit(75);
    Config theirs(Config::FileName);
    theirs.setMouseSensitivity(17);
    const QByteArray written = ConfigWriter::write(theirs);

    QFile writing(QLatin1String(Config::FileName));
    QVERIFY(writing.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
    QCOMPARE(writing.write(written.left(written.size() / 2)), written.size() / 2);
    std::thread writer([&writing, &written, pauseMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        writing.write(written.mid(written.size() / 2));
        writing.close();
    });
    QString error;
    const bool saved = config.save(&error);
    writer.join();
    QVERIFY2(saved, qPrintable(error));

    Config onDisk(Config::FileName);
    Config expected(Config::FileName);
    setEverySetting(expected, alternateRecord(1));
    expected.setFpsLimit(75);
    if (onDisk.getMouseSensitivity() == 17)
        expected.setMouseSensitivity(17);
    else
        QVERIFY2(!writerKept, qPrintable(config.saveNote()));
    QCOMPARE(lines(ConfigWriter::write(onDisk)), lines(ConfigWriter::write(expected)));
    QVERIFY2(!config.saveNote().contains(QStringLiteral("réglages")),
             qPrintable(config.saveNote()));
}

QTEST_GUILESS_MAIN(tst_ConfigMerge)
#include "tst_configmerge.moc"
