/*
 * Checks the French account that SettingsChanges gives of two Config objects: how many settings
 * differ, which keys are among them, and the summary line. Where a difference is wanted, one
 * Config stays at the defaults and the other reads a default file with some values replaced, so
 * the expected texts depend on the fixtures' defaults as well as on the wording. The row-driven
 * tests take their input from the slot of the same name ending in _data, which Qt Test runs first.
 */
#include <QTest>

#include "configfixtures.h"
#include "profiles/settingschanges.h"
#include "settings/config.h"

using namespace ConfigFixtures;

// What differs between two sets of settings, in French, as the history and
// the start's line show it.
class tst_SettingsChanges : public QObject
{
    Q_OBJECT

private slots:
    void oneChange_data();
    void oneChange();
    void theSummaryCountsTheRest();
    void sameSettingsDifferInNothing();
    void joined_data();
    void joined();
};

void tst_SettingsChanges::oneChange_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("line");

    // The codes stand in action order, with Sauter fifth. Actions left out of the list have to
    // keep their default keys, or oneChange() would count more than one change.
    QTest::newRow("a key") << QByteArray("[keys]") << keysLine({ 90, 83, 68, 81, 67 })
                           << QStringLiteral("Sauter : Espace → C");
    QTest::newRow("the mouse") << QByteArray("[mouse]") << QByteArray("97")
                               << QStringLiteral("sensibilité de la souris : 120 → 97");
    // Two numbers differ here, 640 to 800 and 480 to 600, yet they must count as a single change.
    QTest::newRow("the screen, width and height as one")
        << QByteArray("[display]") << QByteArray("800,600,0,60,60,false,false")
        << QStringLiteral("résolution : 640 x 480 → 800 x 600");
    QTest::newRow("a flag") << QByteArray("[display]") << QByteArray("640,480,0,60,60,false,true")
                            << QStringLiteral("plein écran : non → oui");
    QTest::newRow("a weapon by its model") << QByteArray("[armes]") << QByteArray("0,3,0,0,0,0,0")
                                           << QStringLiteral("Pompe : XM1014 → SPAS");
    QTest::newRow("the crosshair's size")
        << QByteArray("[viseur]") << QByteArray("10,2,false,true")
        << QStringLiteral("taille du viseur : petit → tres grand");
    QTest::newRow("a server") << QByteArray("[server_xml]") << QByteArray("lan.local")
                              << QStringLiteral("serveur XML : jeu.tavrenox.fr → lan.local");
}

void tst_SettingsChanges::oneChange()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, values);
    QFETCH(QString, line);

    const Config from = defaults();
    Config to = defaults();
    readInto(to, withValues(defaultFile(), { { header, values } }));
    const SettingsChanges changes(from, to);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.summary(), line);
}

void tst_SettingsChanges::theSummaryCountsTheRest()
{
    Config to = defaults();
    readInto(to,
             withValues(defaultFile(),
                        { { "[keys]", keysLine({ 90, 83, 68, 81, 67, 17, 2 }) },
                          { "[mouse]", "97" },
                          { "[gamma]", "3" },
                          { "[sound]", "50,40" } }));
    // Two keys, the mouse, the gamma and both sound values make six. The 17 between the codes of
    // Sauter and Tirer is already that action's default, so it adds nothing.
    const SettingsChanges changes(defaults(), to);
    QCOMPARE(changes.count(), 6);
    QCOMPARE(changes.keyNames(),
             QStringList({ QStringLiteral("Sauter"), QStringLiteral("Tirer") }));
    // With two changes named, 6 - 2 = 4 are only counted. The brightness comes before Sauter
    // although the keys were replaced first, so the order is the one SettingsChanges sets, not the
    // one of the list above.
    QCOMPARE(changes.summary(2),
             QStringLiteral("luminosité : 5 → 3 ; Sauter : Espace → C ; et 4 autres"));
}

void tst_SettingsChanges::sameSettingsDifferInNothing()
{
    QVERIFY(SettingsChanges(defaults(), defaults()).isEmpty());
    QCOMPARE(SettingsChanges(defaults(), defaults()).summary(), QString());
}

void tst_SettingsChanges::joined_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList({ QStringLiteral("Sauter") }) << QStringLiteral("Sauter");
    QTest::newRow("two") << QStringList({ QStringLiteral("Sauter"), QStringLiteral("Tirer") })
                         << QStringLiteral("Sauter et Tirer");
    // Only the last two names are joined by "et"; a comma separates the earlier ones.
    QTest::newRow("three") << QStringList(
        { QStringLiteral("Sauter"), QStringLiteral("Tirer"), QStringLiteral("Viser") })
                           << QStringLiteral("Sauter, Tirer et Viser");
}

void tst_SettingsChanges::joined()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(SettingsChanges::joined(names), text);
}

QTEST_GUILESS_MAIN(tst_SettingsChanges)
#include "tst_settingschanges.moc"
