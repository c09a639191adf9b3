#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/config_window.h"
#include "settings/config.h"
#include "settings/configreader.h"
#include "windowtest.h"

// The server line edits take only names that the settings file gives back
// as typed, so that a name can never split, vanish or rewrite another
// setting once saved and read again.
class tst_ServerNames : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhole_data();
    void readsBackWhole();
    void typedNameReadsBack_data();
    void typedNameReadsBack();
    void pastedNameWithBlanksIsRefused();
};

void tst_ServerNames::readsBackWhole_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("whole");

    QTest::newRow("host name") << QByteArray("jeu.exemple.fr") << true;
    QTest::newRow("host and port") << QByteArray("jeu.exemple.fr:8080") << true;
    QTest::newRow("latin-1 letters") << QByteArray("serveur-\xe9t\xe9") << true;
    QTest::newRow("tab stays in a token") << QByteArray("a\tb") << true;
    QTest::newRow("slash inside") << QByteArray("a//b") << true;
    QTest::newRow("header inside a token") << QByteArray("a[gamma]") << true;
    QTest::newRow("header in other case") << QByteArray("[Gamma]") << true;
    QTest::newRow("99 characters") << QByteArray(99, 'a') << true;
    // Written after a blank, where the line is no comment.
    QTest::newRow("leading comment") << QByteArray("//a") << true;
    QTest::newRow("only a comment's start") << QByteArray("//") << true;
    QTest::newRow("99 characters after a comment's start") << "//" + QByteArray(97, 'a') << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blank") << QByteArray("a b") << false;
    QTest::newRow("comma") << QByteArray("a,b") << false;
    QTest::newRow("equals") << QByteArray("a=b") << false;
    QTest::newRow("carriage return") << QByteArray("a\rb") << false;
    QTest::newRow("line feed") << QByteArray("a\nb") << false;
    QTest::newRow("nul") << QByteArray("a\0b", 3) << false;
    QTest::newRow("header") << QByteArray("[gamma]") << false;
    QTest::newRow("last header") << QByteArray("[sound]") << false;
    QTest::newRow("100 characters") << QByteArray(100, 'a') << false;
}

// Checked against the reader itself: a value that claims to read back whole
// must come back unchanged from a saved file.
void tst_ServerNames::readsBackWhole()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, whole);

    QCOMPARE(ConfigReader::readsBackWhole(value), whole);
    if (!whole)
        return;
    GameFolder folder;
    QVERIFY(folder.isValid());
    Config record(Config::FileName);
    record.setChatServer(QString::fromLatin1(value));
    QVERIFY(record.save());
    QCOMPARE(Config(Config::FileName).getChatServer(), QString::fromLatin1(value));
}

void tst_ServerNames::typedNameReadsBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("host name") << "jeu.exemple.fr"
                               << "jeu.exemple.fr";
    QTest::newRow("blanks dropped") << "a [gamma] 3"
                                    << "a[gamma]3";
    QTest::newRow("comma and equals dropped") << "a,b=c"
                                              << "abc";
    QTest::newRow("leading comment") << "//x"
                                     << "//x";
    QTest::newRow("no header") << "[gamma]"
                               << "[gamma";
    QTest::newRow("outside latin-1") << QString::fromUtf8("a€b") << "ab";
    QTest::newRow("latin-1 kept") << QString::fromUtf8("hôte") << QString::fromUtf8("hôte");
}

// Keystroke by keystroke, as a player types: what the box shows is what the
// file gives back.
void tst_ServerNames::typedNameReadsBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    for (const char *name : { "tchatEdit", "serverEdit" }) {
        GameFolder folder;
        QVERIFY(folder.isValid());
        {
            ConfigWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *edit = window.findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY(edit);
            edit->clear();
            typeText(edit, typed);
            QCOMPARE(edit->text(), shown);
            window.findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        }
        Config saved(Config::FileName);
        const QString readBack = QLatin1String(name) == QLatin1String("tchatEdit")
            ? saved.getChatServer()
            : saved.getXmlServer();
        QCOMPARE(readBack, shown);
    }
}

// A paste is checked whole: a name that would split is not taken at all.
void tst_ServerNames::pastedNameWithBlanksIsRefused()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("tchatEdit"));
    QVERIFY(edit);
    edit->selectAll();
    edit->insert(QStringLiteral("a [gamma] 3"));
    QCOMPARE(edit->text(), QString::fromLatin1(Config::DefaultServerHost));
    edit->selectAll();
    edit->insert(QStringLiteral("autre.exemple.fr"));
    QCOMPARE(edit->text(), QStringLiteral("autre.exemple.fr"));
}

QTEST_MAIN(tst_ServerNames)
#include "tst_servernames.moc"
