/*
 * Runs byte strings through the reader and compares the Config's written form with an expected
 * file. A table row gives the input, the lines that should then differ from the default file, and
 * the number of key codes the reader should report. Since the record starts from the defaults, a
 * setting the input does not reach has to come out with its default value. The conversion tests
 * place one token in a known position and ask the getters instead, and the last test loads the
 * same text with two kinds of line ends.
 */
#include <QTest>

#include "configfixtures.h"

using namespace ConfigFixtures;

// The tolerant reader of the settings file, fed from memory. Each case is
// checked on the whole record as the writer puts it, so a value that lands
// in the wrong field shows too.
class tst_ConfigReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first, to build the table for the slot that has the rest
    // of its name, so the two names must change together.
    void read_data();
    void read();
    void integerConversion_data();
    void integerConversion();
    void flagConversion_data();
    void flagConversion();
    void lineEndsLoadAlike_data();
    void lineEndsLoadAlike();
};

namespace {

// The changes are written over the default file, so a row lists only the lines it expects to
// differ. keyCount stays 0 for input without key codes.
void addRow(const char *name, const QByteArray &input, const SettingsLines &changes,
            int keyCount = 0)
{
    QTest::newRow(name) << input << withValues(defaultFile(), changes) << keyCount;
}

// The separator goes between the copies, not after the last: three times "7" gives "7 7 7". With a
// comma the result has the form the writer uses for a list.
QByteArray repeated(const QByteArray &value, int count, char separator = ' ')
{
    return QByteArrayList(count, value).join(separator);
}

} // namespace

void tst_ConfigReader::read_data()
{
    // The columns must keep the order in which addRow() streams its values: input, expected file,
    // key count.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("keyCount");

    addRow("empty", "", {});
    addRow("delimiters only", " ,=\r\n\r\n,,", {});

    // Two slashes start a comment only at the very start of a line. Anywhere else they are an
    // ordinary token that converts to 0: " // 3" gives 0 and then 3, and the last value wins,
    // while "//3" is one token and leaves 0.
    addRow("comment at column 0 is dropped", "[gamma]\n2\n// 3\n", { { "[gamma]", "2" } });
    addRow("comment with a leading blank is values", "[gamma]\n2\n // 3\n", { { "[gamma]", "3" } });
    addRow("comment marker after a value is a value", "[gamma] 2 //3\n", { { "[gamma]", "0" } });
    // The commented header opens no section, so the 3 still belongs to [mouse] and replaces its 7.
    addRow("comment line hides a header", "[mouse] 7\n//[gamma]\n3\n", { { "[mouse]", "3" } });
    addRow("single slash is no comment", "[gamma]\n2\n/ 3\n", { { "[gamma]", "3" } });

    // Blank, comma, equals sign, CR and LF each stand once between two values here, so a delimiter
    // that stopped splitting would shift or spoil the numbers after it.
    addRow("each of the five delimiters splits", "[display] 800,600=16\r75\n61",
           { { "[display]", "800,600,16,75,61,false,false" } });
    addRow("runs of delimiters count as one", "[sound] ,,== \r\n\r\n 40 ,= 50",
           { { "[sound]", "40,50" } });
    // A tab is no delimiter. "[gamma]" and "3" stay one token, which matches no header and stands
    // before any section, so nothing changes.
    addRow("tab glued to a header makes it a value", "[gamma]\t3", {});
    // The token keeps its tab and so equals neither "true" nor "TRUE". The default of this flag is
    // true, which makes the false visible.
    addRow("tab inside a flag makes it false", "[viseur] 10 0 false TRUE\t",
           { { "[viseur]", "10,0,false,false" } });
    addRow("tab around an integer is trimmed", "[mouse] \t7\t", { { "[mouse]", "7" } });

    // "[Sound]" is not recognised and counts as the second value of [sound], where it converts to
    // 0. The 20 is then a third value and is dropped.
    addRow("headers are case-sensitive", "[sound] 10 [Sound] 20", { { "[sound]", "10,0" } });
    // "[joystick]" itself is first taken as a sensitivity of 0, then the 7 replaces it.
    addRow("unknown section falls into the one before", "[mouse] 50\n[joystick]\n7\n",
           { { "[mouse]", "7" } });
    addRow("header with trailing text is a value", "[gamma] 4 [gamma]x", { { "[gamma]", "0" } });
    addRow("values before any header are ignored", "5 800 true TRUE\n[gamma]\n2",
           { { "[gamma]", "2" } });
    addRow("name = value before any header is ignored", "gamma = 7\n", {});
    // The word "gamma" converts to 0 and the 7 after it wins. The same line before any header has
    // no section to go to.
    addRow("name = value after the header is two values", "[gamma]\ngamma = 7\n",
           { { "[gamma]", "7" } });
    addRow("section values spread over lines", "[armes]\n1\n\n2\r\n3",
           { { "[armes]", "1,2,3,0,0,0,0" } });

    // The position within a section outlives a change of section: after 800 and 600 the next
    // display value is the third, so 32 becomes the depth and not the width.
    addRow("repeated display continues its positions", "[display] 800 600\n[gamma] 3\n[display] 32",
           { { "[display]", "800,600,32,60,60,false,false" }, { "[gamma]", "3" } });
    addRow("repeated header without values keeps positions", "[sound] 10 [sound] [sound] 20",
           { { "[sound]", "10,20" } });
    // The count covers both [keys] sections: two codes and then one make 3.
    addRow("repeated keys continue and count together", "[keys] 1 2\n[mouse] 9\n[keys] 3",
           { { "[keys]", keysLine({ 1, 2, 3 }) }, { "[mouse]", "9" } }, 3);
    addRow("single-value section: the last one wins", "[mouse] 1 2 3\n[gamma] 1\n[mouse] 4",
           { { "[mouse]", "4" }, { "[gamma]", "1" } });

    addRow("display with 5 values leaves the flags", "[display] 1 2 3 4 5",
           { { "[display]", "1,2,3,4,5,false,false" } });
    addRow("display past the 7th is ignored", "[display] 1 2 3 4 5 true TRUE 9 false",
           { { "[display]", "1,2,3,4,5,true,true" } });
    addRow("viseur past the 4th is ignored", "[viseur] 3 1 true false 9 true",
           { { "[viseur]", "3,1,true,false" } });
    addRow("sound past the 2nd is ignored", "[sound] 1 2 3", { { "[sound]", "1,2" } });
    addRow("armes past the 7th are ignored", "[armes] 1 2 3 2 1 0 3 9 9 9",
           { { "[armes]", "1,2,3,2,1,0,3" } });
    // The reader stores these numbers as they come. Brightness is the exception: the gamma rows
    // below expect it to be brought into 0 to 8.
    addRow("values out of the setters' ranges are kept",
           "[sound] 150 -5 [viseur] 99 7 [armes] 9 -1",
           { { "[sound]", "150,-5" },
             { "[viseur]", "99,7,false,true" },
             { "[armes]", "9,-1,0,0,0,0,0" } });

    // The file holds 34 keys. Fewer codes leave the remaining keys at their defaults; codes past
    // the 34th are not written but still counted, so 40 codes report 40 and write 34.
    addRow("keys: 30 values keep the last 4 defaults", "[keys] " + repeated("7", 30),
           { { "[keys]", keysLine(QVector<int>(30, 7)) } }, 30);
    addRow("keys: 34 values", "[keys] " + repeated("7", 34),
           { { "[keys]", repeated("7", 34, ',') } }, 34);
    // The surplus codes are 8 where the others are 7, so a surplus code that overwrote an earlier
    // key would show.
    addRow("keys: 40 values, 34 written", "[keys] " + repeated("7", 34) + ' ' + repeated("8", 6),
           { { "[keys]", repeated("7", 34, ',') } }, 40);
    addRow("keys: 150 values all counted", "[keys] " + repeated("7", 150),
           { { "[keys]", repeated("7", 34, ',') } }, 150);

    // The number is converted first and limited afterwards: 12 becomes 8 and -3 becomes 0, while a
    // word is already 0 after the conversion.
    addRow("gamma 12 -> 8", "[gamma] 12", { { "[gamma]", "8" } });
    addRow("gamma 9 -> 8", "[gamma] 9", { { "[gamma]", "8" } });
    addRow("gamma 8 kept", "[gamma] 8", { { "[gamma]", "8" } });
    addRow("gamma 0 kept", "[gamma] 0", { { "[gamma]", "0" } });
    addRow("gamma -3 -> 0", "[gamma] -3", { { "[gamma]", "0" } });
    addRow("gamma word -> 0", "[gamma] lumineux", { { "[gamma]", "0" } });
    addRow("gamma INT_MIN -> 0", "[gamma] -2147483648", { { "[gamma]", "0" } });

    addRow("server name as is", "[server_xml] xml.exemple.fr",
           { { "[server_xml]", "xml.exemple.fr" } });
    // Blank and equals sign split the name into "mon", "serveur" and "ici", and as in other
    // single-value sections the last one stays.
    addRow("server name with a blank gives its last piece", "[server_tchat] mon serveur=ici",
           { { "[server_tchat]", "ici" } });
    addRow("server name keeps Latin-1 bytes", "[server_xml] h\xF4te-\xFF.fr",
           { { "[server_xml]", "h\xF4te-\xFF.fr" } });
    addRow("server name of 99 bytes kept", "[server_xml] " + QByteArray(99, 's'),
           { { "[server_xml]", QByteArray(99, 's') } });
    // The 100th byte is an X, so the row shows that the first 99 bytes are kept and the end is
    // cut.
    addRow("server name of 100 bytes cut to 99", "[server_tchat] " + QByteArray(99, 's') + 'X',
           { { "[server_tchat]", QByteArray(99, 's') } });
    addRow("server name of 1000 bytes cut to 99", "[server_xml] " + QByteArray(1000, 's'),
           { { "[server_xml]", QByteArray(99, 's') } });
    addRow("server header without a value keeps the name", "[server_xml]\r\n\r\n[mouse] 9",
           { { "[mouse]", "9" } });

    // readLine() hands the reader at most 1023 bytes at a time; each piece
    // counts as a line of its own.
    addRow("token cut at the 1023rd byte becomes two",
           "[display]\n" + QByteArray(1022, ' ') + "12345\n",
           { { "[display]", "1,2345,0,60,60,false,false" } });
    // Here 1018 blanks and five digits make exactly 1023 bytes, so the number ends with the piece
    // and is not split.
    addRow("token ending at the 1023rd byte stays whole",
           "[display]\n" + QByteArray(1018, ' ') + "12345\n",
           { { "[display]", "12345,480,0,60,60,false,false" } });
    // The 7 and 1022 blanks fill the first piece. The second then has its slashes at column 0, so
    // the 8 and the 9 are dropped with it.
    addRow("piece starting with // is a comment",
           "[display]\n7" + QByteArray(1022, ' ') + "//8 9\n",
           { { "[display]", "7,480,0,60,60,false,false" } });
    // The slashes and 1021 letters use up the first piece. The rest, " 42", no longer starts with
    // slashes and is read as the second display value.
    addRow("long comment: the pieces after the first are read",
           "[display] 5\n//" + QByteArray(1021, 'x') + " 42\n",
           { { "[display]", "5,42,0,60,60,false,false" } });

    // QByteArrayLiteral keeps the bytes after a NUL, where a conversion from a plain string
    // literal would stop at it. The 2 behind the NUL is lost, but the next line is read as usual.
    addRow("NUL ends the line", QByteArrayLiteral("[display] 1\0 2\n3\n"),
           { { "[display]", "1,3,0,60,60,false,false" } });
    addRow("NUL at the start drops the line", QByteArrayLiteral("[display]\n\0 2\n3"),
           { { "[display]", "3,480,0,60,60,false,false" } });
    // What remains of the header is "[gam", a value that converts to 0 and replaces the 4. The 7
    // is lost with the rest of its line.
    addRow("NUL inside a header leaves a value", QByteArrayLiteral("[mouse] 4\n[gam\0ma] 7\n"),
           { { "[mouse]", "0" } });
}

void tst_ConfigReader::read()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QFETCH(int, keyCount);

    // The expected text is built on the default file, so the record has to start from the same
    // defaults.
    Config config = defaults();
    QCOMPARE(readInto(config, input), keyCount);
    QCOMPARE(lines(ConfigWriter::write(config)), lines(expected));
}

// An expected 0 means that the token as a whole is refused: "12abc" does not give 12.
void tst_ConfigReader::integerConversion_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus sign") << QByteArray("-12") << -12;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("INT_MAX") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign in front would have a wider type.
    QTest::newRow("INT_MIN") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("INT_MAX + 1") << QByteArray("2147483648") << 0;
    QTest::newRow("INT_MIN - 1") << QByteArray("-2147483649") << 0;
    QTest::newRow("far too long") << QByteArray(1000, '9') << 0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 0;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 0;
    QTest::newRow("decimal point") << QByteArray("3.5") << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << 0;
    QTest::newRow("sign only") << QByteArray("-") << 0;
    QTest::newRow("two signs") << QByteArray("+-1") << 0;
    QTest::newRow("word") << QByteArray("souris") << 0;
    QTest::newRow("Latin-1 superscript two") << QByteArray("\xB2") << 0;
    // The literal is in two parts because a hexadecimal escape takes every hex digit that follows:
    // "\xA08" would be read as a single escape.
    QTest::newRow("Latin-1 no-break space before") << QByteArray("\xA0"
                                                                 "8")
                                                   << 0;
    QTest::newRow("Latin-1 letter after") << QByteArray("8\xE9") << 0;
}

// Integers are read as QString::toInt reads the Latin-1 text of the token.
void tst_ConfigReader::integerConversion()
{
    QFETCH(QByteArray, token);
    QFETCH(int, value);

    // Qt's own conversion is checked first, so a failure here points at the expected value or at
    // Qt, and a failure below at the reader.
    QCOMPARE(QString::fromLatin1(token).toInt(), value);
    Config config = defaults();
    // The sensitivity is not limited when read, so INT_MAX and INT_MIN come through. Its default
    // is 120, so a 0 shows that the token was taken and not skipped.
    readInto(config, "[mouse] " + token);
    QCOMPARE(config.getMouseSensitivity(), value);
}

// The two columns part for any token outside the four accepted spellings: "yes" turns an ordinary
// flag off but leaves the music on.
void tst_ConfigReader::flagConversion_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("musicFlag");

    QTest::newRow("true") << QByteArray("true") << true << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true << true;
    QTest::newRow("True") << QByteArray("True") << false << true;
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("yes") << QByteArray("yes") << false << true;
    QTest::newRow("truex") << QByteArray("truex") << false << true;
    QTest::newRow("false") << QByteArray("false") << false << false;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false << false;
    QTest::newRow("False") << QByteArray("False") << false << true;
    QTest::newRow("0") << QByteArray("0") << false << true;
    QTest::newRow("no") << QByteArray("no") << false << true;
}

// Every flag of the file is true only for "true" and "TRUE"; the music flag
// alone is false only for "false" and "FALSE".
void tst_ConfigReader::flagConversion()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, flag);
    QFETCH(bool, musicFlag);

    Config config = defaults();
    // The numbers in front put the token at the flag positions: five before the sixth and seventh
    // display values, two before the third and fourth of [viseur].
    readInto(config,
             QByteArrayList { "[debug]", token, "[display] 640 480 0 60 60", token, token,
                              "[viseur] 10 0", token, token, "[music_on]", token }
                 .join(' '));
    QCOMPARE(config.getDebugMode(), flag);
    QCOMPARE(config.getVsync(), flag);
    QCOMPARE(config.getFullscreen(), flag);
    QCOMPARE(config.getZoomProgressive(), flag);
    QCOMPARE(config.getZoomPermanent(), flag);
    QCOMPARE(config.getMusicOn(), musicFlag);
}

void tst_ConfigReader::lineEndsLoadAlike_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
}

void tst_ConfigReader::lineEndsLoadAlike()
{
    QFETCH(QByteArray, lineEnd);

    // The comment in the middle of [display] ends in a 1. If either line end hid the start of that
    // line, its words would enter the section and move the later values.
    const QByteArrayList input { "// edited by hand",
                                 "[display]",
                                 "1024,768",
                                 "// not a value: 1",
                                 "16,85,75,true,true",
                                 "[server_xml]",
                                 "xml.exemple.fr",
                                 "[keys]",
                                 "65,66",
                                 "[debug]",
                                 "TRUE" };
    Config config = defaults();
    // join() puts line ends only between the lines, so the last one is added here. The 2 stands
    // for the key codes 65 and 66.
    QCOMPARE(readInto(config, input.join(lineEnd) + lineEnd), 2);
    QCOMPARE(lines(ConfigWriter::write(config)),
             lines(withValues(defaultFile(),
                              { { "[display]", "1024,768,16,85,75,true,true" },
                                { "[server_xml]", "xml.exemple.fr" },
                                { "[keys]", keysLine({ 65, 66 }) },
                                { "[debug]", "true" } })));
}

// The reader needs no window, so the tests run on a QCoreApplication and without a display. The
// moc file is included because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ConfigReader)
#include "tst_configreader.moc"
