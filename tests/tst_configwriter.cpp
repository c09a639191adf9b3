/*
 * Feeds ConfigWriter records built by setters or by reading text, and compares the bytes it gives
 * with the default file, in which withValues has replaced the value lines of named sections. Other
 * tests go the opposite way: they read written bytes back into a record and write again, so that
 * reader and writer must agree. Most tests work in memory; two also save to a ScratchFolder, which
 * has to be set up before their files are written. Several tests start from defaults(), so a
 * change to a default value shifts the expected lines spelled out here.
 */
#include <climits>
#include <functional>

#include <QTest>

#include "configfixtures.h"

using namespace ConfigFixtures;

// The writer of the settings file: the game's 22 lines, byte for byte.
class tst_ConfigWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by the _data suffix and runs it once per row, so the two
    // must be renamed together.
    void exampleFileRoundTrip_data();
    void exampleFileRoundTrip();
    void layout_data();
    void layout();
    void negativeNumbers();
    void emptyServerNamesAreEmptyLines();
    void flagsInTheirPlaces_data();
    void flagsInTheirPlaces();
    void writesOnlyWhatTheRecordHolds();
    void saveWritesTheFileItRead();
    void everyReadRecordReadsBack_data();
    void everyReadRecordReadsBack();
};

void tst_ConfigWriter::exampleFileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("default host") << defaultFile();
    QTest::newRow("other host") << withValues(
        defaultFile(),
        { { "[server_xml]", "xml.exemple.fr" }, { "[server_tchat]", "tchat.exemple.fr" } });
}

// Loading the file of a default record gives the defaults back, and saving
// them reproduces the file, from memory and through the disk.
void tst_ConfigWriter::exampleFileRoundTrip()
{
    QFETCH(QByteArray, file);

    Config config = defaults();
    QCOMPARE(readInto(config, file), Config::ActionCount);
    QCOMPARE(ConfigWriter::write(config), file);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    QVERIFY(writeFile(QLatin1String(Config::FileName), file));
    // The temporary record is loaded by name and saved with no setter in between, so any byte that
    // differs afterwards comes from the load or the save.
    QVERIFY(Config(Config::FileName).save());
    QCOMPARE(readFile(QLatin1String(Config::FileName)), file);
}

namespace {

QVector<int> negativeKeys()
{
    QVector<int> keys = defaults().getKeys();
    // The first and the last of the 34 keys are changed, so a list shifted or cut short at either
    // end shows up. INT_MIN also needs the longest text an int can take, 11 characters.
    keys[0] = -1;
    keys[33] = INT_MIN;
    return keys;
}

Config negativeRecord()
{
    Config config = defaults();
    config.setGamma(-3);
    config.setColorDepth(INT_MIN);
    config.setFpsLimit(-1);
    config.setRefreshRate(-60);
    config.setCrosshair(-16);
    config.setMouseSensitivity(-120);
    config.setWeapon(0, -1);
    config.setWeapon(6, INT_MIN);
    config.setKeys(negativeKeys());
    return config;
}

Config emptyNames()
{
    Config config = defaults();
    config.setXmlServer(QString());
    config.setChatServer(QString());
    return config;
}

} // namespace

void tst_ConfigWriter::layout_data()
{
    QTest::addColumn<QByteArray>("file");

    // The writer runs here, while the rows are built; layout() receives finished bytes and knows
    // nothing of the record behind them.
    QTest::newRow("defaults") << ConfigWriter::write(defaults());
    QTest::newRow("every section changed") << ConfigWriter::write(alternateRecord(1));
    QTest::newRow("negative numbers") << ConfigWriter::write(negativeRecord());
    QTest::newRow("empty server names") << ConfigWriter::write(emptyNames());
}

void tst_ConfigWriter::layout()
{
    QFETCH(QByteArray, file);

    const QByteArrayList written = lines(file);
    QCOMPARE(written.size(), 22);
    // Equal counts of CR, LF and CRLF prove that neither character stands alone, so each of the 22
    // lines ends in CRLF, the last one included.
    QVERIFY(file.endsWith("\r\n"));
    QCOMPARE(file.count('\n'), 22);
    QCOMPARE(file.count('\r'), 22);
    QCOMPARE(file.count("\r\n"), 22);

    const QByteArrayList headers { "[debug]",      "[gamma]",        "[display]", "[keys]",
                                   "[server_xml]", "[server_tchat]", "[mouse]",   "[music_on]",
                                   "[viseur]",     "[armes]",        "[sound]" };
    const QList<int> valueCounts { 1, 1, 7, 34, 1, 1, 1, 1, 4, 7, 2 };
    for (int i = 0; i < headers.size(); ++i) {
        QCOMPARE(written[2 * i], headers[i]);
        const QByteArray &values = written[2 * i + 1];
        QVERIFY2(!values.contains(' '), values.constData());
        if (valueCounts[i] > 1)
            QCOMPARE(values.count(',') + 1, valueCounts[i]);
    }
}

void tst_ConfigWriter::negativeNumbers()
{
    // Comparing lists of lines instead of whole files makes a failure report the index of the
    // first line that differs. The numbers must come out unclamped and in their places: the colour
    // depth, frame limit and refresh rate are the third to fifth values of [display].
    QCOMPARE(lines(ConfigWriter::write(negativeRecord())),
             lines(withValues(defaultFile(),
                              { { "[gamma]", "-3" },
                                { "[display]", "640,480,-2147483648,-1,-60,false,false" },
                                { "[keys]", keysLine(negativeKeys()) },
                                { "[mouse]", "-120" },
                                { "[viseur]", "-16,0,false,true" },
                                { "[armes]", "-1,0,0,0,0,0,-2147483648" } })));
}

// An empty name is an empty value line; as it holds no token, loading the
// file gives the default name back.
void tst_ConfigWriter::emptyServerNamesAreEmptyLines()
{
    const QByteArray file = ConfigWriter::write(emptyNames());
    QVERIFY(file.contains("[server_xml]\r\n\r\n[server_tchat]\r\n\r\n[mouse]\r\n"));

    Config reloaded = defaults();
    // A name unlike the default shows what an empty line really does: it leaves the record's
    // current name alone. Had the name stayed at the default, a reader that reset it would pass as
    // well.
    reloaded.setXmlServer(QStringLiteral("autre.fr"));
    readInto(reloaded, file);
    QCOMPARE(reloaded.getXmlServer(), QStringLiteral("autre.fr"));
    QCOMPARE(reloaded.getChatServer(), QLatin1String(Config::DefaultServerHost));
}

void tst_ConfigWriter::flagsInTheirPlaces_data()
{
    using Setter = std::function<void(Config &)>;
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("line");

    // Each row moves one flag away from its default, so musicOn and zoomPermanent are set to false
    // and the others to true. In [display], vsync comes sixth and fullscreen seventh.
    QTest::newRow("debugMode") << Setter([](Config &c) { c.setDebugMode(true); })
                               << QByteArray("[debug]") << QByteArray("true");
    QTest::newRow("vsync") << Setter([](Config &c) { c.setVsync(true); }) << QByteArray("[display]")
                           << QByteArray("640,480,0,60,60,true,false");
    QTest::newRow("fullscreen") << Setter([](Config &c) { c.setFullscreen(true); })
                                << QByteArray("[display]")
                                << QByteArray("640,480,0,60,60,false,true");
    QTest::newRow("musicOn") << Setter([](Config &c) { c.setMusicOn(false); })
                             << QByteArray("[music_on]") << QByteArray("false");
    QTest::newRow("zoomProgressive") << Setter([](Config &c) { c.setZoomProgressive(true); })
                                     << QByteArray("[viseur]") << QByteArray("10,0,true,true");
    QTest::newRow("zoomPermanent") << Setter([](Config &c) { c.setZoomPermanent(false); })
                                   << QByteArray("[viseur]") << QByteArray("10,0,false,false");
}

void tst_ConfigWriter::flagsInTheirPlaces()
{
    using Setter = std::function<void(Config &)>;
    // QFETCH finds a column by the variable's name and checks its type, so this alias must match
    // the one in the data function.
    QFETCH(Setter, set);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, line);

    Config config = defaults();
    set(config);
    // The whole file is compared, so a flag that also leaked into another section would fail the
    // row.
    QCOMPARE(lines(ConfigWriter::write(config)),
             lines(withValues(defaultFile(), { { header.constData(), line } })));
}

// Comments, unknown tokens, extra values and upper-case flags of the loaded
// file are gone after a save; out-of-range values stay as loaded.
void tst_ConfigWriter::writesOnlyWhatTheRecordHolds()
{
    Config config = defaults();
    // The text gives 38 keys, 65 to 90 and then 48 to 59. The record holds 34, so the written line
    // stops at 55 and the last four are dropped. Likewise [sound] loses its third value but keeps
    // 150 as it is.
    readInto(config,
             "// mes reglages\n"
             "[Debug] [debug] TRUE\n"
             "[keys] 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 "
             "90 48 49 50 51 52 53 54 55 56 57 58 59\n"
             "[sound] 150 100 80 [joystick] 3\n"
             "[viseur] 10 7 TRUE true extra\n");
    QCOMPARE(lines(ConfigWriter::write(config)),
             lines(withValues(defaultFile(),
                              { { "[debug]", "true" },
                                { "[keys]",
                                  "65,66,67,68,69,70,71,72,73,74,75,76,77,78,79,80,81,"
                                  "82,83,84,85,86,87,88,89,90,48,49,50,51,52,53,54,55" },
                                { "[sound]", "150,100" },
                                { "[viseur]", "10,7,true,true" } })));
}

// The save goes to the file the record was read from, and nowhere else.
void tst_ConfigWriter::saveWritesTheFileItRead()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    // The changed mouse value marks this file: finding 77 again after the save shows that the
    // record was loaded from it and not filled with defaults.
    const QByteArray other = withValues(defaultFile(), { { "[mouse]", "77" } });
    QVERIFY(writeFile(QStringLiteral("other.ini"), other));

    Config config("other.ini");
    config.setGamma(2);
    QVERIFY(config.save());
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QCOMPARE(readFile(QStringLiteral("other.ini")), withValues(other, { { "[gamma]", "2" } }));

    // Its messages name it as it was given.
    QVERIFY(QFile::setPermissions(QStringLiteral("other.ini"), QFileDevice::ReadOwner));
    QString error;
    QVERIFY(!config.save(&error));
    QVERIFY2(error.contains(QStringLiteral("« other.ini »")), qPrintable(error));
}

void tst_ConfigWriter::everyReadRecordReadsBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("xmlServer"); // as read from the file and from its save

    const QByteArray host(Config::DefaultServerHost);
    QTest::newRow("the example file") << defaultFile() << host;
    QTest::newRow("a name that starts as a comment")
        << QByteArray("[server_xml] //nom\n[server_tchat] //a//b\n") << QByteArray("//nom");
    QTest::newRow("a name of only //") << QByteArray("[server_xml] //\n") << QByteArray("//");
    // The name is 122 bytes long in the file and is cut to 99 when read: the two slashes and 97 of
    // the 120 letters.
    QTest::newRow("99 bytes that start as a comment") << "[server_xml] //" + QByteArray(120, 'x')
            + '\n' << "//" + QByteArray(97, 'x');
    // A hex escape takes in all the hex digits that follow it. The t ends it here, but a letter
    // from a to f would become part of the escape.
    QTest::newRow("a tab and Latin-1 in a name")
        << QByteArray("[server_xml] a\t\xe9t\xe9\n") << QByteArray("a\t\xe9t\xe9");
    // Rows without a [server_xml] section expect the default host, since nothing in them replaces
    // it.
    QTest::newRow("40 keys, numbers out of range") << "[keys] " + QByteArray("7,").repeated(40)
            + "\n[display] 99999999999 -2147483648 +5\n[gamma] 12\n[sound] 150 -3\n"
                                                   << host;
    QTest::newRow("sections twice, a header in another case")
        << QByteArray("[viseur] 3 [Display] 9 [viseur] true [armes] 1 2 3 4 5 6 7 8\n") << host;
}

// read(write(r)) == r for every record r the reader gives: a second save
// of the save's load is the save itself, and the name reads back.
void tst_ConfigWriter::everyReadRecordReadsBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, xmlServer);

    Config read = defaults();
    readInto(read, file);
    // The name is compared as Latin-1 bytes, so an accented letter must survive as the single byte
    // it was in the file.
    QCOMPARE(read.getXmlServer().toLatin1(), xmlServer);
    const QByteArray written = ConfigWriter::write(read);
    Config again = defaults();
    readInto(again, written);
    QCOMPARE(again.getXmlServer().toLatin1(), xmlServer);
    // Comparing the two outputs covers all the written fields at once, such as the chat server
    // name, which no column holds.
    QCOMPARE(ConfigWriter::write(again), written);
    QCOMPARE(lines(written).size(), 22);
}

// No test here needs a window, so the guiless main, built on QCoreApplication, is enough. The moc
// include after it is required because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(tst_ConfigWriter)
#include "tst_configwriter.moc"
