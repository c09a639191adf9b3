/*
 * Exercises the settings record from outside: files are loaded into it or values set on it, and
 * what it would write is compared with the default file. Expected output comes from withValues,
 * which puts new text into named sections of defaultFile(), so comparing the whole file also
 * exposes a change in a section the test never meant to touch. Tests that use the disk create a
 * ScratchFolder before they use relative file names. The data-driven tests take their rows from
 * the slot of the same name ending in _data. One test needs a small FUSE server to make a read
 * fail part way, and is skipped where that cannot run.
 */
#include <climits>
#include <functional>

#include <QProcess>
#include <QTest>
#include <QThread>

#include "configfixtures.h"
#include "standins.h"

using namespace ConfigFixtures;

// The settings record: its defaults, its range rules and its accessors.
class tst_Config : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
    // table for its namesake. Renaming one of a pair without the other leaves the test without its
    // rows.
    void defaultsFromMissingFile();
    void defaultsFromEmptyFile();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void readErrorPartWayKeepsNothing();
    void otherTextFormsAreConverted_data();
    void otherTextFormsAreConverted();
    void setters_data();
    void setters();
    void setterClampsAreNotReaderClamps();
    void resolutionIndexByProduct_data();
    void resolutionIndexByProduct();
    void setResolutionIndex_data();
    void setResolutionIndex();
    void getKeysIsACopy();
    void setKeys_data();
    void setKeys();
    void serverNames_data();
    void serverNames();
    void longServerNamesStayInTheirFields();
};

void tst_Config::defaultsFromMissingFile()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());

    // The data folder exists but holds no settings file. That counts as a first start and not as a
    // failed load, so the error stays empty and the save is allowed to create the file.
    Config config(Config::FileName);
    QCOMPARE(config.loadError(), QString());
    QVERIFY(config.save());
    QCOMPARE(lines(readFile(QLatin1String(Config::FileName))), lines(defaultFile()));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), defaultFile());

    QCOMPARE(config.getResolutionIndex(), 0);
    QCOMPARE(config.getKeys().size(), Config::ActionCount);
    QCOMPARE(config.getChatServer(), QLatin1String(Config::DefaultServerHost));
    QCOMPARE(config.getXmlServer(), QLatin1String(Config::DefaultServerHost));
}

void tst_Config::defaultsFromEmptyFile()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QStringLiteral("empty.ini"), QByteArray()));

    // An empty file is readable and sets nothing, so every value keeps its default. The result is
    // compared in memory, without a save.
    Config config("empty.ini");
    QCOMPARE(ConfigWriter::write(config), defaultFile());
}

void tst_Config::unreadableFileIsNeverReplaced_data()
{
    // The shared helper has to add the columns standIn and reason, which the test below fetches by
    // name.
    addUnreadableSettingsRows();
}

// A file that is there but cannot be read leaves the defaults, says why, and
// the record refuses to replace it by them. Nothing that can block is opened.
void tst_Config::unreadableFileIsNeverReplaced()
{
    QFETCH(StandIn, standIn);
    QFETCH(QString, reason);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QString fileName = QLatin1String(Config::FileName);
    const QString failure = putStandIn(standIn, fileName);
    // A non-empty text means that this kind of entry could not be made on this system. The skip
    // ends the current row only; the other rows still run.
    if (!failure.isEmpty())
        QSKIP(qPrintable(failure));
    // Taken before the record is created, so that the comparison at the end shows whether loading
    // or saving turned the entry into something else.
    const QString before = entryKind(fileName);
    // Lists the names in both the working folder and the data folder, so that a file added or lost
    // in either one shows. QDir::System is needed because Qt otherwise leaves out broken links,
    // pipes and sockets on Unix.
    const auto around = [] {
        return QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
            + QDir(QStringLiteral("data"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    };
    const QStringList entries = around();

    Config config(Config::FileName);
    QCOMPARE(config.loadError(), reason);
    QCOMPARE(ConfigWriter::write(config), defaultFile());

    QString error;
    // The refusal has to name the file, repeat the reason found at load time and say that nothing
    // was replaced. After it, both the entry and its surroundings must be as they were before the
    // load.
    QVERIFY(!config.save(&error));
    QVERIFY2(error.contains(QLatin1String(Config::FileName)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("pas remplacé")), qPrintable(error));
    QCOMPARE(entryKind(fileName), before);
    QCOMPARE(around(), entries);
}

void tst_Config::otherTextFormsAreConverted_data()
{
    // The first section is the one a mark would hide; a name in Latin-1
    // stays the same text.
    const QByteArray settings = withValues(
        defaultFile(), { { "[debug]", "true" }, { "[server_tchat]", "t\xE9l\xE9.fr" } });
    // The column file holds the bytes put on disk, settings the Latin-1 text they must be read as
    // and saved as, and form the wording expected in the load notice.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("form");

    // The name has to be encoded again for this row: é is the single byte E9 in the game's own
    // file but the pair C3 A9 in UTF-8. The mark goes in front of the whole text, directly before
    // the first section header.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      + withValues(settings, { { "[server_tchat]", "t\xC3\xA9l\xC3\xA9.fr" } }))
        << settings << QStringLiteral("en UTF-8 avec une marque d'ordre des octets");
    QTest::newRow("UTF-16, little-endian")
        << utf16(settings, false) << settings << QStringLiteral("en UTF-16");
    QTest::newRow("UTF-16, big-endian")
        << utf16(settings, true) << settings << QStringLiteral("en UTF-16");
}

// A text editor's other forms of the file read as the same text, and the
// next save writes the game's own.
void tst_Config::otherTextFormsAreConverted()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, settings);
    QFETCH(QString, form);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), file));
    Config config(Config::FileName);
    QCOMPARE(config.loadError(), QString());
    QCOMPARE(ConfigWriter::write(config), settings);
    QVERIFY2(config.loadNotice().contains(form), qPrintable(config.loadNotice()));
    QVERIFY2(config.loadNotice().contains(QStringLiteral("« data/config.ini »")),
             qPrintable(config.loadNotice()));

    // Saving is allowed here, unlike after a failed load, and replaces the other form by the
    // game's own bytes. Loading the saved file once more gives no notice, which shows that the
    // conversion is needed only once.
    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    QCOMPARE(config.saveNote(), QString());
    QCOMPARE(readFile(QLatin1String(Config::FileName)), settings);
    QCOMPARE(Config(Config::FileName).loadNotice(), QString());
}

namespace {

// The file system of readfaultfs mounted on a folder for the life of the
// object, where FUSE can be mounted (Linux, as root or with fusermount3).
class ReadFaultMount
{
public:
    // Returns only when the file is visible or the attempt has failed. Failure is reported through
    // error() and not by a test macro, so the caller has to check it before using filePath().
    explicit ReadFaultMount(const QString &path)
        : path(path)
    {
#ifdef READFAULTFS_PATH
        // The -f option keeps a FUSE program in the foreground, so the process held here is the
        // server itself and the destructor can stop it.
        server.start(QStringLiteral(READFAULTFS_PATH), { path, QStringLiteral("-f") });
        if (!server.waitForStarted()) {
            failure = server.errorString();
            return;
        }
        // The server mounts in the background; the file shows once it is up.
        for (int tries = 0; tries < 500 && !QFileInfo::exists(filePath()); ++tries) {
            // Serves as both the pause and the check for an early end: it returns false after 10
            // ms while the server still runs, which gives 500 tries about five seconds in all. If
            // it returns true the server has quit without mounting, and its error output becomes
            // the reason.
            if (server.waitForFinished(10)) {
                failure = QStringLiteral("readfaultfs: ")
                    + QString::fromLocal8Bit(server.readAllStandardError()).trimmed();
                return;
            }
        }
        // Reached with the server still running but no file after all the tries. The destructor
        // still stops the server in that case.
        if (!QFileInfo::exists(filePath()))
            failure = QStringLiteral("readfaultfs did not mount");
#else
        failure = QStringLiteral("built without FUSE");
#endif
    }
    // Stops the server and waits for its end, so that it is not still serving the folder when the
    // folder is removed. The state check covers a server that never started or has already quit.
    ~ReadFaultMount()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished();
        }
    }
    ReadFaultMount(const ReadFaultMount &) = delete;
    ReadFaultMount &operator=(const ReadFaultMount &) = delete;

    // Empty means that the file is there and can be used.
    QString error() const
    {
        return failure;
    }
    // The constructor also uses this path as the sign that the mount is up, so the folder must not
    // hold a config.ini of its own beforehand.
    QString filePath() const
    {
        return path + QStringLiteral("/config.ini");
    }

private:
    QString path;
    QProcess server;
    QString failure;
};

} // namespace

// A file whose first bytes read and whose reading then fails: the values
// before the failure are not the player's whole settings and are dropped.
void tst_Config::readErrorPartWayKeepsNothing()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    QVERIFY(QDir().mkdir(QStringLiteral("disk")));
    // Declared after the scratch folder and therefore destroyed before it: the server is stopped
    // first, then the folder goes. The absolute path does not depend on the server's working
    // folder.
    const ReadFaultMount disk(QDir(folder.path()).filePath(QStringLiteral("disk")));
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(disk.error()));
    // The link puts the failing file at the place where the record looks for its settings, while
    // the data folder itself stays an ordinary one.
    QVERIFY(QFile::link(disk.filePath(), QLatin1String(Config::FileName)));

    // Checks the premise first: the file opens and its first five bytes arrive, so the failure
    // tested below happens during reading and not on opening.
    QFile direct(disk.filePath());
    QVERIFY(direct.open(QIODevice::ReadOnly));
    QCOMPARE(direct.read(5), QByteArray("[gamm"));

    Config config(Config::FileName);
    QCOMPARE(config.loadError(), QStringLiteral("une erreur de lecture l'a interrompue"));
    // The file begins with its gamma section, so gamma is a value that could have been taken in
    // before the failure. It must still show its default.
    QCOMPARE(config.getGamma(), 5);
    QCOMPARE(config.getMouseSensitivity(), 120);
    QString error;
    QVERIFY(!config.save(&error));
    // Had the save gone ahead by replacing the entry, a regular file would now stand in place of
    // the link.
    QVERIFY(QFileInfo(QLatin1String(Config::FileName)).isSymLink());
}

namespace {

// Ties a field's name in the test rows to its accessors and its section. std::function lets plain
// member functions and lambdas share one table.
struct IntField
{
    const char *name;
    const char *header; // of the section that holds the field
    std::function<void(Config &, int)> set;
    std::function<int(const Config &)> get;
};

// The weapon accessors also take a slot number, so lambdas fix it at 2 to give them the same shape
// as the others. Several fields may share one header, since each row supplies the text of the
// whole section.
const IntField intFields[] = {
    { "crosshairSize", "[viseur]", &Config::setCrosshairSize, &Config::getCrosshairSize },
    { "weapon2", "[armes]", [](Config &c, int v) { c.setWeapon(2, v); },
      [](const Config &c) { return c.getWeapon(2); } },
    { "soundVolume", "[sound]", &Config::setSoundVolume, &Config::getSoundVolume },
    { "musicVolume", "[sound]", &Config::setMusicVolume, &Config::getMusicVolume },
    { "gamma", "[gamma]", &Config::setGamma, &Config::getGamma },
    { "crosshair", "[viseur]", &Config::setCrosshair, &Config::getCrosshair },
    { "mouseSensitivity", "[mouse]", &Config::setMouseSensitivity, &Config::getMouseSensitivity },
    { "colorDepth", "[display]", &Config::setColorDepth, &Config::getColorDepth },
    { "fpsLimit", "[display]", &Config::setFpsLimit, &Config::getFpsLimit },
    { "refreshRate", "[display]", &Config::setRefreshRate, &Config::getRefreshRate },
};

// The reference points into the static table and stays valid for the whole run. An unknown name is
// a mistake in the rows, so qFatal ends the program; as it does not return, no value is needed
// after the loop.
const IntField &intField(const QByteArray &name)
{
    for (const IntField &field : intFields) {
        if (name == field.name)
            return field;
    }
    qFatal("no field %s", name.constData());
}

} // namespace

void tst_Config::setters_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("line"); // the field's section as written

    // The last argument is the entire section, not just the field. A crosshair size of 5, for
    // example, is stored as 2 and gives "10,2,false,true": the default crosshair 10, the clamped
    // size, then two untouched flags.
    auto row = [](const char *name, const char *field, int value, int stored, const char *line) {
        QTest::newRow(name) << QByteArray(field) << value << stored << QByteArray(line);
    };
    row("crosshair size -1 -> 0", "crosshairSize", -1, 0, "10,0,false,true");
    row("crosshair size 5 -> 2", "crosshairSize", 5, 2, "10,2,false,true");
    row("crosshair size 1 kept", "crosshairSize", 1, 1, "10,1,false,true");
    row("crosshair size INT_MIN -> 0", "crosshairSize", INT_MIN, 0, "10,0,false,true");
    row("weapon 9 -> 3", "weapon2", 9, 3, "0,0,3,0,0,0,0");
    row("weapon 3 kept", "weapon2", 3, 3, "0,0,3,0,0,0,0");
    // Weapons are limited from above only: 9 becomes 3, while -1 goes through to the file
    // unchanged.
    row("weapon -1 kept: no lower bound", "weapon2", -1, -1, "0,0,-1,0,0,0,0");
    row("sound volume 150 -> 100", "soundVolume", 150, 100, "100,100");
    row("sound volume -5 -> 0", "soundVolume", -5, 0, "0,100");
    row("sound volume 42 kept", "soundVolume", 42, 42, "42,100");
    row("music volume -5 -> 0", "musicVolume", -5, 0, "100,0");
    row("music volume 101 -> 100", "musicVolume", 101, 100, "100,100");
    row("music volume 42 kept", "musicVolume", 42, 42, "100,42");
    row("gamma 12 not clamped", "gamma", 12, 12, "12");
    row("gamma -3 not clamped", "gamma", -3, -3, "-3");
    row("crosshair 17 not clamped", "crosshair", 17, 17, "17,0,false,true");
    row("crosshair 0 not clamped", "crosshair", 0, 0, "0,0,false,true");
    row("mouse sensitivity -7 kept", "mouseSensitivity", -7, -7, "-7");
    row("mouse sensitivity INT_MAX kept", "mouseSensitivity", INT_MAX, INT_MAX, "2147483647");
    row("colour depth 24 kept", "colorDepth", 24, 24, "640,480,24,60,60,false,false");
    // The frame limit and the refresh rate both default to 60, next to each other in the section.
    // Setting one to 0 and the other to 1000 shows which position each setter really changes.
    row("fps limit 0 kept", "fpsLimit", 0, 0, "640,480,0,0,60,false,false");
    row("refresh rate 1000 kept", "refreshRate", 1000, 1000, "640,480,0,60,1000,false,false");
}

// Each setter stores into its own field only: the written file differs from
// the defaults in that one value.
void tst_Config::setters()
{
    QFETCH(QByteArray, field);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(QByteArray, line);

    const IntField &accessors = intField(field);
    Config config = defaults();
    accessors.set(config, value);
    // The getter alone would not catch a setter and getter that share the same wrong field. The
    // written file does, because the value would then appear in another position.
    QCOMPARE(accessors.get(config), stored);
    QCOMPARE(lines(ConfigWriter::write(config)),
             lines(withValues(defaultFile(), { { accessors.header, line } })));
}

// The setter keeps a gamma of 12; only a load of the saved file brings it
// back to 8.
void tst_Config::setterClampsAreNotReaderClamps()
{
    Config config = defaults();
    config.setGamma(12);
    const QByteArray saved = ConfigWriter::write(config);
    QCOMPARE(saved, withValues(defaultFile(), { { "[gamma]", "12" } }));

    // Starts from defaults and not from a gamma of 12, so the 8 can only come from reading the
    // saved text.
    Config reloaded = defaults();
    readInto(reloaded, saved);
    QCOMPARE(reloaded.getGamma(), 8);
}

void tst_Config::resolutionIndexByProduct_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<int>("index");
    // Needed because an index of 0 is ambiguous: getResolutionIndex gives it for 640 x 480 and
    // also for a size that is not listed. findResolutionIndex tells the two apart with -1.
    QTest::addColumn<int>("found"); // -1: no entry of the list

    QTest::newRow("640 x 480") << QByteArray("640 480") << 0 << 0;
    QTest::newRow("800 x 600") << QByteArray("800 600") << 1 << 1;
    QTest::newRow("600 x 800: same product") << QByteArray("600 800") << 1 << 1;
    QTest::newRow("1024 x 768") << QByteArray("1024 768") << 2 << 2;
    QTest::newRow("1280 x 1024") << QByteArray("1280 1024") << 3 << 3;
    QTest::newRow("1024 x 1280: same product") << QByteArray("1024 1280") << 3 << 3;
    QTest::newRow("1600 x 1200: not listed") << QByteArray("1600 1200") << 0 << -1;
    QTest::newRow("0 x 0") << QByteArray("0 0") << 0 << -1;
    // The two minus signs cancel, so the product is 480000, the same as for 800 x 600.
    QTest::newRow("-800 x -600: same product") << QByteArray("-800 -600") << 1 << 1;
    // 65536 x 65548 wraps to 786432 in 32 bits.
    QTest::newRow("product past 32 bits does not wrap") << QByteArray("65536 65548") << 0 << -1;
}

// Width and height only come from a file; the index is picked by their
// product alone.
void tst_Config::resolutionIndexByProduct()
{
    QFETCH(QByteArray, display);
    QFETCH(int, index);
    QFETCH(int, found);

    Config config = defaults();
    readInto(config, "[display] " + display);
    QCOMPARE(config.getResolutionIndex(), index);
    QCOMPARE(config.findResolutionIndex(), found);
    // The size itself stays as it was read, even where the index belongs to another one: 600 x 800
    // has index 1 but keeps a width of 600.
    const QList<QByteArray> size = display.split(' ');
    QCOMPARE(config.getWidth(), size.at(0).toInt());
    QCOMPARE(config.getHeight(), size.at(1).toInt());
}

void tst_Config::setResolutionIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("size");

    QTest::newRow("0") << 0 << QByteArray("640,480");
    QTest::newRow("1") << 1 << QByteArray("800,600");
    QTest::newRow("2") << 2 << QByteArray("1024,768");
    QTest::newRow("3") << 3 << QByteArray("1280,1024");
    // An index outside 0 to 3, on either side, gives the first size of the list.
    QTest::newRow("4: past the list") << 4 << QByteArray("640,480");
    QTest::newRow("7") << 7 << QByteArray("640,480");
    QTest::newRow("-1") << -1 << QByteArray("640,480");
    QTest::newRow("INT_MIN") << INT_MIN << QByteArray("640,480");
}

void tst_Config::setResolutionIndex()
{
    QFETCH(int, index);
    QFETCH(QByteArray, size);

    Config config = defaults();
    // The default size is already 640 x 480, so without this step the rows that expect it would
    // pass even if the setter did nothing.
    readInto(config, "[display] 1600 1200"); // a size that no index gives
    config.setResolutionIndex(index);
    QCOMPARE(ConfigWriter::write(config),
             withValues(defaultFile(), { { "[display]", size + ",0,60,60,false,false" } }));
}

void tst_Config::getKeysIsACopy()
{
    Config config = defaults();
    QVector<int> keys = config.getKeys();
    QCOMPARE(keys.size(), Config::ActionCount);
    // Overwrites every element of the returned vector. The record must still write its defaults
    // and give 90 as its first key.
    keys.fill(7);
    QCOMPARE(ConfigWriter::write(config), defaultFile());
    QCOMPARE(config.getKeys().value(0), 90);
}

void tst_Config::setKeys_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("empty vector changes nothing") << 0;
    QTest::newRow("3 codes replace the first 3") << 3;
    QTest::newRow("33 codes keep the last default") << 33;
    QTest::newRow("34 codes replace all") << 34;
    QTest::newRow("40 codes: only 34 shown and written") << 40;
    QTest::newRow("100 codes: every slot") << 100;
}

void tst_Config::setKeys()
{
    QFETCH(int, count);

    QVector<int> codes;
    for (int i = 0; i < count; ++i)
        codes.append(1000 + i);
    Config config = defaults();
    config.setKeys(codes);

    // Builds the expected list from the defaults and overwrites only as many entries as there are
    // codes, up to ActionCount. With 3 codes the list starts 1000, 1001, 1002 and goes on with the
    // default fourth key; with 40 codes the last six do not appear.
    QVector<int> expected = defaults().getKeys();
    for (int i = 0; i < count && i < Config::ActionCount; ++i)
        expected[i] = 1000 + i;
    QCOMPARE(config.getKeys(), expected);

    QByteArrayList written;
    for (int code : expected)
        written.append(QByteArray::number(code));
    QCOMPARE(ConfigWriter::write(config),
             withValues(defaultFile(), { { "[keys]", written.join(',') } }));
}

void tst_Config::serverNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("written");

    // An empty name is stored and written as empty; it does not bring back the default host.
    QTest::newRow("empty") << QString() << QString() << QByteArray();
    QTest::newRow("plain host") << QStringLiteral("tchat.exemple.fr")
                                << QStringLiteral("tchat.exemple.fr")
                                << QByteArray("tchat.exemple.fr");
    QTest::newRow("Latin-1 letters round trip")
        << QStringLiteral("serveur-été.fr") << QStringLiteral("serveur-été.fr")
        << QByteArray("serveur-\xE9t\xE9.fr");
    QTest::newRow("blank and comma kept as is")
        << QStringLiteral("a b,c") << QStringLiteral("a b,c") << QByteArray("a b,c");
    QTest::newRow("99 characters fit")
        << QString(99, QLatin1Char('n')) << QString(99, QLatin1Char('n')) << QByteArray(99, 'n');
    // The X marks the hundredth character: the cut is right only if it is gone and all 99 letters
    // before it remain.
    QTest::newRow("100 characters cut to 99")
        << QString(99, QLatin1Char('n')) + QLatin1Char('X') << QString(99, QLatin1Char('n'))
        << QByteArray(99, 'n');
    // Character 0xFF is the highest in Latin-1 and takes one byte there, so 99 characters must
    // give exactly 99 bytes.
    QTest::newRow("300 characters cut to 99")
        << QString(300, QChar(0xFF)) << QString(99, QChar(0xFF)) << QByteArray(99, '\xFF');
}

void tst_Config::serverNames()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QByteArray, written);

    Config config = defaults();
    config.setChatServer(name);
    QCOMPARE(config.getChatServer(), stored);
    QCOMPARE(config.getXmlServer(), QLatin1String(Config::DefaultServerHost));
    QCOMPARE(ConfigWriter::write(config),
             withValues(defaultFile(), { { "[server_tchat]", written } }));

    // Starts afresh because the first half has changed the chat server. Each half also checks that
    // the other name still has its default, so swapped fields would be noticed.
    config = defaults();
    config.setXmlServer(name);
    QCOMPARE(config.getXmlServer(), stored);
    QCOMPARE(config.getChatServer(), QLatin1String(Config::DefaultServerHost));
    QCOMPARE(ConfigWriter::write(config),
             withValues(defaultFile(), { { "[server_xml]", written } }));
}

// The fields after each name hold other settings: a name written past its
// field would show up in them.
void tst_Config::longServerNamesStayInTheirFields()
{
    // Both names are far too long and both are set before anything is compared, so neither may
    // disturb the other or any other section. Each ends up as 99 letters.
    Config config = defaults();
    config.setXmlServer(QString(1000, QLatin1Char('x')));
    config.setChatServer(QString(1000, QLatin1Char('t')));
    QCOMPARE(ConfigWriter::write(config),
             withValues(defaultFile(),
                        { { "[server_xml]", QByteArray(99, 'x') },
                          { "[server_tchat]", QByteArray(99, 't') } }));
}

// Provides a main function with a QCoreApplication only, which is enough for files and processes
// and needs no display. The moc file has to be included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Config)
#include "tst_config.moc"
