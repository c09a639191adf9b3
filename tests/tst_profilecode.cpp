/*
 * Checks that a profile survives the trip through a text code, and that a damaged or unacceptable
 * one is refused with the right French sentence. Profile::of cuts a profile out of a Config for a
 * set of parts, encode turns it into text, and decode brings it back to be compared byte for byte.
 * Codes are made in two ways: encode refuses values the game would not take, while pack lets them
 * through, so decode can be fed a well-formed code with bad contents. A refusal comes back as an
 * empty result with its sentence in error.
 */
#include <QRegularExpression>
#include <QTest>

#include "configfixtures.h"
#include "profilefixtures.h"
#include "profiles/profilecode.h"

using namespace ConfigFixtures;
using namespace ProfileFixtures;

// The code of a profile: one line of letters and digits that goes through
// a chat, and back to the same profile, or is refused with a sentence that
// says why.
class tst_ProfileCode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests; a slot ending in _data runs first and makes the
    // rows for the one it is named after.
    void everySetOfPartsRoundTrips_data();
    void everySetOfPartsRoundTrips();
    void aChatsChangesAreUndone();
    void badCodesAreRefused_data();
    void badCodesAreRefused();
    void everyCutIsRefused();
    void everyChangedCharacterIsRefused();
    void encodeRefusesWhatTheGameWouldNotTake_data();
    void encodeRefusesWhatTheGameWouldNotTake();
};

void tst_ProfileCode::everySetOfPartsRoundTrips_data()
{
    QTest::addColumn<ProfileParts::Parts>("parts");
    addEverySetOfParts();
}

void tst_ProfileCode::everySetOfPartsRoundTrips()
{
    QFETCH(ProfileParts::Parts, parts);
    // The server names of a LAN as long as a code has room for, and the
    // game's own.
    Config lan = playerRecord();
    lan.setXmlServer(QStringLiteral("serveur-xml.salle-b.lan-party.fr"));
    lan.setChatServer(QStringLiteral("serveur-tchat.salle-b.lan-party.fr"));
    for (const Config &record : { playerRecord(), defaults(), lan }) {
        const Profile profile = Profile::of(record, parts);
        QString error;
        const QString code = ProfileCode::encode(profile, &error);
        QVERIFY2(!code.isEmpty(), qPrintable(error));
        // At most 199 characters, the same limit that the refusal of long server names quotes.
        QVERIFY2(code.size() < 200, qPrintable(code));
        // Static, so the pattern is compiled once for all rows; its anchors leave no room for
        // blanks or lower case.
        static const QRegularExpression plain(QStringLiteral("^TAVRENOX1-[0-9A-Z]+$"));
        QVERIFY2(plain.match(code).hasMatch(), qPrintable(code));
        const std::optional<Profile> decoded = ProfileCode::decode(code, &error);
        QVERIFY2(decoded, qPrintable(error));
        QCOMPARE(decoded->parts(), parts);
        QCOMPARE(decoded->bytes(), profile.bytes());
    }
}

void tst_ProfileCode::aChatsChangesAreUndone()
{
    QString error;
    const QString code
        = ProfileCode::encode(Profile::of(playerRecord(), ProfileParts::all()), &error);
    // Lower case, a line broken in two, blanks around.
    const QString pasted = QStringLiteral("  ") + code.left(40).toLower() + QStringLiteral("\r\n")
        + code.mid(40) + QStringLiteral(" \n");
    // The first 40 characters include the prefix, so decode has to accept "tavrenox1-" as well as
    // drop the line break that falls inside the code.
    const std::optional<Profile> decoded = ProfileCode::decode(pasted, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(decoded->bytes(), Profile::of(playerRecord(), ProfileParts::all()).bytes());
}

void tst_ProfileCode::badCodesAreRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");

    const Profile all = Profile::of(playerRecord(), ProfileParts::all());
    const QString good = ProfileCode::pack(all);
    QTest::newRow("empty") << QString() << "Aucun code";
    QTest::newRow("a word") << "bonjour"
                            << "Ce texte n'est pas un code de réglages Tavrenox";
    // "TAVRENOX" fills positions 0 to 7, so position 8 is the version digit: TAVRENOX1 becomes
    // TAVRENOX2.
    QTest::newRow("another version")
        << QString(good).replace(8, 1, QLatin1Char('2'))
        << "Ce code vient d'une autre version de l'éditeur (TAVRENOX2)";
    // The prefix takes ten characters, so position 20 lies well inside the data.
    QTest::newRow("a character of no code")
        << QString(good).replace(20, 1, QLatin1Char('!')) << "Ce code contient « ! »";
    QTest::newRow("a character more") << good + QLatin1Char('A') << "modifié ou abîmé";

    // Codes whose sum holds, made of values the game does not take.
    auto packed = [](auto change, ProfileParts::Parts parts) {
        Config record = defaults();
        change(record);
        // pack and not encode: encode would refuse the value, and decode would have nothing to
        // judge.
        return ProfileCode::pack(Profile::of(record, parts));
    };
    auto set = [](ConfigLayout::Id id, int index, int value) {
        // Captured by value, because the inner lambda is called after set has returned and its
        // arguments are gone.
        return [=](Config &c) { ConfigLayout::setValue(c, id, index, value); };
    };
    QTest::newRow("gamma of 12") << packed(set(ConfigLayout::Gamma, 0, 12), ProfileParts::Affichage)
                                 << "Ce code donne des valeurs que le jeu ne prend pas : "
                                    "luminosité : 12 n'est pas entre 0 et 8.";
    QTest::newRow("a key without a code")
        << packed(set(ConfigLayout::Keys, 4, 0), ProfileParts::Touches)
        << "Sauter : 0 n'est le code d'aucune touche";
    QTest::newRow("volume of 127")
        << packed(set(ConfigLayout::MusicVolume, 0, 127), ProfileParts::Son)
        << "volume de la musique : 127 n'est pas entre 0 et 100";
    QTest::newRow("crosshair 0") << packed(set(ConfigLayout::Crosshair, 0, 0),
                                           ProfileParts::JeuEtViseur)
                                 << "viseur : 0 n'est pas entre 1 et 16";
    QTest::newRow("crosshair size 3")
        << packed(set(ConfigLayout::CrosshairSize, 0, 3), ProfileParts::JeuEtViseur)
        << "taille du viseur : 3 n'est pas entre 0 et 2";
    QTest::newRow("a server name in two") << packed(
        [](Config &c) { c.setXmlServer(QStringLiteral("mon serveur")); }, ProfileParts::Serveurs)
                                          << "un nom de serveur que le jeu ne relirait pas";
}

void tst_ProfileCode::badCodesAreRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!ProfileCode::decode(code, &error));
    // A row may give only the telling part of the sentence, hence contains and not equality.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void tst_ProfileCode::everyCutIsRefused()
{
    const QString code = ProfileCode::pack(Profile::of(playerRecord(), ProfileParts::all()));
    // Starts at 1 because an empty text has its own answer, "Aucun code". Even "T" alone must be
    // called a cut code, not a text that is no code.
    for (int length = 1; length < code.size(); ++length) {
        QString error;
        QVERIFY2(!ProfileCode::decode(code.left(length), &error), qPrintable(code.left(length)));
        QVERIFY2(error.startsWith(QStringLiteral("Ce code est coupé")), qPrintable(error));
    }
}

void tst_ProfileCode::everyChangedCharacterIsRefused()
{
    const QString code = ProfileCode::pack(Profile::of(playerRecord(), ProfileParts::all()));
    const QString letters = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
    // The prefix is left alone, since a change there is answered with other sentences.
    for (int at = qsizetype(qstrlen("TAVRENOX1-")); at < code.size(); ++at) {
        QString changed = code;
        // Moves to the next of the 32 letters, wrapping at the end: 9 becomes A, H becomes J, Z
        // becomes 0. The new character always differs from the old one and still belongs to the
        // alphabet, so the refusal cannot come from an unknown character.
        changed[at] = letters.at((letters.indexOf(code.at(at)) + 1) % letters.size());
        QString error;
        QVERIFY2(!ProfileCode::decode(changed, &error), qPrintable(changed));
        QVERIFY2(error.startsWith(QStringLiteral("Ce code a été modifié ou abîmé en chemin")),
                 qPrintable(error));
    }
}

void tst_ProfileCode::encodeRefusesWhatTheGameWouldNotTake_data()
{
    QTest::addColumn<QString>("xmlServer");
    QTest::addColumn<int>("gamma");
    QTest::addColumn<QString>("reason");
    QTest::newRow("gamma of 12") << QString() << 12 << "luminosité : 12 n'est pas entre 0 et 8";
    // Gamma 5 is within 0 to 8, so in this row and the next only the server name can be the cause
    // of the refusal.
    QTest::newRow("names too long")
        << QString(99, QLatin1Char('x')) << 5 << "plus que les 199 qu'un tchat laisse passer";
    QTest::newRow("a name in two")
        << QStringLiteral("a b") << 5 << "le nom du serveur XML tel qu'il est";
}

void tst_ProfileCode::encodeRefusesWhatTheGameWouldNotTake()
{
    QFETCH(QString, xmlServer);
    QFETCH(int, gamma);
    QFETCH(QString, reason);
    Config record = defaults();
    record.setGamma(gamma);
    // An empty name means the row is about gamma, and the default server stays.
    if (!xmlServer.isEmpty())
        record.setXmlServer(xmlServer);
    QString error;
    // encode signals a refusal by an empty code, never by a partial one.
    QVERIFY(ProfileCode::encode(Profile::of(record, ProfileParts::all()), &error).isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// No widget is used, so a QCoreApplication is enough. The moc file is included below because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_ProfileCode)
#include "tst_profilecode.moc"
