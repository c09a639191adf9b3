#include <functional>
#include <memory>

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

QTEST_GUILESS_MAIN(tst_ConfigMerge)
#include "tst_configmerge.moc"
