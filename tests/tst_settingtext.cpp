/*
 * Checks the French phrase that SettingText::listed() builds from a list of settings and a limit
 * on how many to name. Settings other than keys use up the limit first, in the order given, and
 * the keys share what is left, so a low limit turns them into a bare count.
 */
#include <QTest>

#include "profiles/settingtext.h"
#include "settings/configlayout.h"

using Items = QList<ConfigLayout::Item>;
// The "settings" column and QFETCH pass the list through Qt's meta-type system, which has to know
// its type.
Q_DECLARE_METATYPE(Items)

// Settings listed in French, as the save's line names what it took: the
// first ones named, the others counted, the keys last.
class tst_SettingText : public QObject
{
    Q_OBJECT

private slots:
    void listed_data();
    void listed();
};

void tst_SettingText::listed_data()
{
    QTest::addColumn<Items>("settings");
    QTest::addColumn<int>("named");
    QTest::addColumn<QString>("text");

    // Sauter is action 4, Tirer action 6.
    const Items mixed = { { ConfigLayout::Keys, 4 },
                           { ConfigLayout::MouseSensitivity },
                           { ConfigLayout::Keys, 6 },
                           { ConfigLayout::Crosshair } };
    QTest::newRow("all named, the keys last")
        << mixed << 4
        << QStringLiteral("la sensibilité de la souris, le viseur et 2 touches : Sauter, Tirer");
    // The three names go to the mouse, the crosshair and Sauter, which leaves Tirer as the "1
    // autre".
    QTest::newRow("one key left unnamed")
        << mixed << 3
        << QStringLiteral(
               "la sensibilité de la souris, le viseur et 2 touches : Sauter et 1 autre");
    QTest::newRow("the keys only counted")
        << mixed << 2 << QStringLiteral("la sensibilité de la souris, le viseur et 2 touches");
    // The mouse takes the only name, the crosshair becomes "1 autre réglage", and nothing is left
    // for the keys.
    QTest::newRow("the rest counted")
        << mixed << 1
        << QStringLiteral("la sensibilité de la souris, 1 autre réglage et 2 touches");
    QTest::newRow("nothing named") << mixed << 0 << QStringLiteral("2 réglages et 2 touches");
    QTest::newRow("one key") << Items { { ConfigLayout::Keys, 4 } } << 1
                             << QStringLiteral("la touche Sauter");
    QTest::newRow("a weapon class, the screen's size")
        << Items { { ConfigLayout::Width }, { ConfigLayout::Weapons, 1 } } << 2
        << QStringLiteral("la résolution et l'arme Pompe");
    // Two of the five are named, so 5 - 2 = 3 are counted. Width alone stands for the whole
    // resolution.
    QTest::newRow("many counted") << Items {
        { ConfigLayout::Gamma },
        { ConfigLayout::Width },
        { ConfigLayout::FpsLimit },
        { ConfigLayout::Vsync },
        { ConfigLayout::SoundVolume }
    } << 2 << QStringLiteral("la luminosité, la résolution et 3 autres réglages");
    // A limit beyond the list's length is allowed: the one setting is named and no rest is
    // counted.
    QTest::newRow("more named than there are")
        << Items { { ConfigLayout::ChatServer } } << 10 << QStringLiteral("le serveur tchat");
}

void tst_SettingText::listed()
{
    QFETCH(Items, settings);
    QFETCH(int, named);
    QFETCH(QString, text);
    QCOMPARE(SettingText::listed(settings, named), text);
}

QTEST_GUILESS_MAIN(tst_SettingText)
#include "tst_settingtext.moc"
