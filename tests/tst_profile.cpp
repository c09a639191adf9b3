/*
 * Checks Profile as the way for chosen parts of a settings record to travel: Profile::of takes
 * them from a Config, write and read carry them through a file, and applyTo lays them over another
 * Config. Many checks compare bytes instead of single settings, because ConfigWriter::write turns
 * a whole record into the file's text and a stray change then shows wherever it falls. The tests
 * share one temporary folder for their profiles, while the one about saving works on the game's
 * settings file in a scratch folder. Refusals are checked by their French message, which must name
 * the file and give the reason.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "configfixtures.h"
#include "profilefixtures.h"
#include "profiles/profile.h"

using namespace ConfigFixtures;
using namespace ProfileFixtures;

// A profile: some parts of the settings in a file of the game's own format,
// saved, read back, applied to a record and saved with it.
class tst_Profile : public QObject
{
    Q_OBJECT

private slots:
    void eachPartRoundTrips_data();
    void eachPartRoundTrips();
    void aSettingsFileIsAProfileOfEveryPart();
    void applyingTouchesKeepsEveryOtherSettingAndAnotherProgramsChange();
    void changesSayWhatChanges();
    void aSectionGivenInPartChangesOnlyItsValues();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void aFileInUtf16IsTheSameProfile();

private:
    // Kept for the whole run, so files of earlier rows are still there when later rows start;
    // tests with several rows therefore name their files after the row's parts or its tag.
    QTemporaryDir folder;
};

void tst_Profile::eachPartRoundTrips_data()
{
    QTest::addColumn<ProfileParts::Parts>("parts");
    // One row for each part alone, then one for all together, so that a part that leans on
    // another's sections fails by itself.
    for (const ProfileParts::Row &row : ProfileParts::rows)
        QTest::newRow(row.option) << ProfileParts::Parts(row.part);
    QTest::newRow("all") << ProfileParts::all();
}

void tst_Profile::eachPartRoundTrips()
{
    QFETCH(ProfileParts::Parts, parts);
    const Profile saved = Profile::of(playerRecord(), parts);
    const QString path = folder.filePath(ProfileParts::options(parts) + QStringLiteral(".ini"));
    QString error;
    QVERIFY2(saved.write(path, &error), qPrintable(error));

    // The file holds the sections of its parts only, as the settings file
    // holds them.
    const QByteArray file = readFile(path);
    const QByteArray whole = ConfigWriter::write(playerRecord());
    // Checked in both directions: a header must be there when its part was chosen and absent when
    // it was not. The line end in the header keeps a longer text that starts the same from
    // matching.
    for (const ConfigLayout::Section &section : ConfigLayout::sections()) {
        const QByteArray header = section.header.toByteArray() + "\r\n";
        QCOMPARE(file.contains(header), bool(parts & ProfileParts::ofSection(section.header)));
    }
    // Compared line by line, since a file with sections left out need not be one unbroken piece of
    // the whole settings file.
    for (const QByteArray &line : lines(file))
        QVERIFY2(lines(whole).contains(line), line.constData());
    QVERIFY(file.endsWith("\r\n"));

    const std::optional<Profile> read = Profile::read(path, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->parts(), parts);
    QCOMPARE(read->bytes(), file);

    // Applied to the defaults and exported again, byte for byte.
    Config applied = defaults();
    // Where the player's record departs from the defaults, a match with the file can only come
    // from the profile. The complement of the parts is then compared with untouched defaults; in
    // the row "all" that complement is empty.
    read->applyTo(applied);
    QCOMPARE(Profile::of(applied, parts).bytes(), file);
    // And nothing outside its parts moved.
    QCOMPARE(Profile::of(applied, ProfileParts::all() & ~parts).bytes(),
             Profile::of(defaults(), ProfileParts::all() & ~parts).bytes());
}

void tst_Profile::aSettingsFileIsAProfileOfEveryPart()
{
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    // The settings file is given as it stands: read() finds the parts from the sections present,
    // so no mark of a profile is needed.
    const QByteArray file = ConfigWriter::write(playerRecord());
    QVERIFY(writeFile(path, file));
    QString error;
    const std::optional<Profile> read = Profile::read(path, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->parts(), ProfileParts::all());
    QCOMPARE(read->bytes(), file);
}

void tst_Profile::applyingTouchesKeepsEveryOtherSettingAndAnotherProgramsChange()
{
    const ScratchFolder game;
    const QByteArray before = ConfigWriter::write(playerRecord());
    QVERIFY(writeFile(QLatin1String(Config::FileName), before));
    // Loaded before the other program writes, so this record still holds the old display line. The
    // order is the point of the test: loaded afterwards, the record would already have the new
    // display, and a save that overwrote the file with the whole record would pass unnoticed.
    Config config(Config::FileName);

    Config keys = defaults();
    keys.setKeys({ 87, 83, 68, 65 }); // W, S, D, A
    const Profile profile = Profile::of(keys, ProfileParts::Touches);

    // Another program changes the display meanwhile.
    const QByteArray theirs
        = withValues(before, { { "[display]", "800,600,32,100,100,false,false" } });
    QVERIFY(writeFile(QLatin1String(Config::FileName), theirs));

    profile.applyTo(config);
    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    // The whole file is compared with the other program's version, in which the keys line alone is
    // replaced: its 800,600 display has to survive the save.
    QCOMPARE(readFile(QLatin1String(Config::FileName)),
             withValues(theirs, { { "[keys]", keysLine({ 87, 83, 68, 65 }) } }));
}

void tst_Profile::changesSayWhatChanges()
{
    // Both records start equal, so the list must hold exactly the five settings changed below. Its
    // order is not that of the calls: the resolution comes first though the keys are set first.
    Config config = defaults();
    Config wanted = defaults();
    // The keys are set as a whole list, so the current one is copied and a single entry changed:
    // index 4 is the jump key, which goes from Espace to 67, the code of C.
    QVector<int> keys = wanted.getKeys();
    keys[4] = 67;
    wanted.setKeys(keys);
    wanted.setMouseSensitivity(97);
    wanted.setResolutionIndex(1);
    // Model 1 of weapon class 0: the Deagle in place of the USP among the pistols.
    wanted.setWeapon(0, 1);
    wanted.setFullscreen(true);
    const Profile profile = Profile::of(wanted, ProfileParts::all());
    QCOMPARE(profile.changes(config),
             QStringList({ QStringLiteral("résolution : 640 x 480 → 800 x 600"),
                           QStringLiteral("plein écran : non → oui"),
                           QStringLiteral("Sauter : Espace → C"),
                           QStringLiteral("sensibilité de la souris : 120 → 97"),
                           QStringLiteral("Pistolet : USP → Deagle") }));
    // Applying twice changes nothing the second time.
    profile.applyTo(config);
    QCOMPARE(profile.changes(config), QStringList());
    // An empty list of changes would not reveal a setting that changes() fails to report; the
    // bytes of both records would.
    QCOMPARE(ConfigWriter::write(config), ConfigWriter::write(wanted));
}

void tst_Profile::aSectionGivenInPartChangesOnlyItsValues()
{
    // A hand-made profile gives the crosshair but not its size.
    const QString path = folder.filePath(QStringLiteral("viseur.ini"));
    QVERIFY(writeFile(path, "[viseur]\r\n4\r\n"));
    QString error;
    const std::optional<Profile> read = Profile::read(path, &error);
    QVERIFY2(read, qPrintable(error));
    // One value is enough for the whole part to count as present, so parts() cannot tell which
    // values were given. The change list and the record below show that the missing ones keep the
    // player's values and do not fall back to defaults.
    QCOMPARE(read->parts(), ProfileParts::Parts(ProfileParts::JeuEtViseur));
    Config config = playerRecord();
    QCOMPARE(read->changes(config), QStringList { QStringLiteral("viseur : 3 → 4") });
    read->applyTo(config);
    Config expected = playerRecord();
    expected.setCrosshair(4);
    QCOMPARE(ConfigWriter::write(config), ConfigWriter::write(expected));
}

void tst_Profile::badFilesAreRefused_data()
{
    // The content is written for the kind "file" alone. The other kinds say what stands at the
    // path instead, which is how "missing" and "empty" differ although both have no content.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // A keys section that is valid by itself, so that a row built on it is refused for what it
    // adds.
    const QByteArray keys = "[keys]\r\n" + keysLine({}) + "\r\n";
    QTest::newRow("missing") << QByteArray() << "missing"
                             << "il est introuvable";
    QTest::newRow("folder") << QByteArray() << "folder"
                            << "un dossier porte ce nom";
#ifndef Q_OS_WIN
    QTest::newRow("link to nothing") << QByteArray() << "link"
                                     << "un lien vers un fichier introuvable";
#endif
    // One byte over the limit. Spaces hold no section either, so the expected reason shows that
    // the size is what was judged.
    QTest::newRow("huge") << QByteArray(Profile::LargestFile + 1, ' ') << "file"
                          << "bien plus qu'un profil";
    QTest::newRow("no section of a part") << QByteArray("[touches]\r\n1,2\r\n") << "file"
                                          << "« [touches] » n'est pas une section que le jeu";
    QTest::newRow("empty") << QByteArray() << "file"
                           << "aucune section de réglages";
    QTest::newRow("a section of no part after keys")
        << keys + "[profil]\r\nmoi\r\n"
        << "file"
        << "« [profil] » n'est pas une section que le jeu connaît";
    // The first code in the line belongs to Avancer, so the message has to name that action along
    // with the bad code.
    QTest::newRow("key out of range") << "[keys]\r\n" + keysLine({ 300 }) + "\r\n"
                                      << "file"
                                      << "Avancer : 300 n'est le code d'aucune touche";
    QTest::newRow("key without a code") << "[keys]\r\n" + keysLine({ 0 }) + "\r\n"
                                        << "file"
                                        << "Avancer : 0 n'est le code d'aucune touche";
    QTest::newRow("gamma out of range") << QByteArray("[gamma]\r\n12\r\n") << "file"
                                        << "luminosité : 12 n'est pas entre 0 et 8";
    QTest::newRow("word for a number") << QByteArray("[mouse]\r\nvite\r\n") << "file"
                                       << "« vite » n'est pas un nombre";
    QTest::newRow("True for true") << QByteArray("[debug]\r\nTrue\r\n") << "file"
                                   << "« True » n'est ni true ni false";
    // The last two bytes, the line end, are cut off so that the extra code joins the same line
    // instead of starting a new one.
    QTest::newRow("one key too many") << keys.chopped(2) + ",65\r\n"
                                      << "file"
                                      << "« 65 » est de trop dans [keys]";
    // The space makes two values of the name, where this section takes one.
    QTest::newRow("a server name in two") << QByteArray("[server_xml]\r\nmon serveur\r\n") << "file"
                                          << "[server_xml] a plusieurs valeurs";
}

void tst_Profile::badFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // The row's tag serves as file name, so no row finds what another left behind; "missing"
    // relies on that, as it matches no branch below and creates nothing.
    const QString path = folder.filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("nowhere")), path));
    else if (kind == QLatin1String("file"))
        QVERIFY(writeFile(path, content));
    QString error;
    QVERIFY(!Profile::read(path, &error));
    // The start of the message is the same for each refusal and quotes the path as it was given;
    // the reason is looked for separately, anywhere in the text.
    QVERIFY2(error.startsWith(QStringLiteral("Le profil « %1 » est refusé : ").arg(path)),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void tst_Profile::aFileInUtf16IsTheSameProfile()
{
    const QString path = folder.filePath(QStringLiteral("utf16.ini"));
    const QByteArray file = Profile::of(playerRecord(), ProfileParts::Touches).bytes();
    QVERIFY(writeFile(path, utf16(file)));
    QString error;
    const std::optional<Profile> read = Profile::read(path, &error);
    QVERIFY2(read, qPrintable(error));
    // The bytes of the profile come back in the game's own encoding, not in that of the file it
    // was read from.
    QCOMPARE(read->bytes(), file);
}

QTEST_GUILESS_MAIN(tst_Profile)
#include "tst_profile.moc"
