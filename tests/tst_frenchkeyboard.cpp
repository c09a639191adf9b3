/*
 * Checks the key table of a French keyboard and the lookups built on it. The geometry tests walk
 * the table itself and compare positions measured in key widths. The lookup tests go from
 * character to code, from code to character and from code to key, using rows of expected values.
 * Where a character or a code belongs to more than one key, the rows fix which key wins.
 */
#include <QTest>

#include "keys/frenchkeyboard.h"

using FrenchKeyboard::Block;
using FrenchKeyboard::Key;

class tst_FrenchKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfTheMainBlockAreFifteenKeysWide_data();
    void rowsOfTheMainBlockAreFifteenKeysWide();
    void keysDoNotOverlap();
    void keysStayOnTheBoard();
    void charactersGiveTheirKeysCode_data();
    void charactersGiveTheirKeysCode();
    void charactersWithAltGrGiveTheirKeysCode_data();
    void charactersWithAltGrGiveTheirKeysCode();
    void characterOfCodeIsTheUnshiftedLegend_data();
    void characterOfCodeIsTheUnshiftedLegend();
    void findKeyGivesTheFirstKeyOfACode();
};

// The y of each row's keys. Halves are exact in a float, so the test can pick out a row by
// comparing y for equality.
void tst_FrenchKeyboard::rowsOfTheMainBlockAreFifteenKeysWide_data()
{
    QTest::addColumn<float>("y");
    QTest::newRow("E") << 1.5f;
    QTest::newRow("D") << 2.5f;
    QTest::newRow("C") << 3.5f;
    QTest::newRow("B") << 4.5f;
    QTest::newRow("A") << 5.5f;
}

// Each row runs from 0 to 15 without a gap; the ISO Entrée of row D fills
// the end of row C with its lower part.
void tst_FrenchKeyboard::rowsOfTheMainBlockAreFifteenKeysWide()
{
    QFETCH(float, y);
    float edge = 0;
    for (const Key &key : FrenchKeyboard::keys) {
        // The walk expects the keys of a row to stand in the table from left to right: each key
        // must begin where the one before it ended. A key listed out of order fails here even if
        // its place on the board is right.
        if (key.block != Block::Main || key.y != y)
            continue;
        QCOMPARE(key.x, edge);
        edge += key.width;
    }
    // The Entrée belongs to row D by its y, so the walk along row C never meets it. Row C's own
    // keys end at 13.75, and the lower part's 1.25 brings the edge to 15.
    if (y == 3.5f)
        edge += 1.25f;
    QCOMPARE(edge, 15.0f);
}

void tst_FrenchKeyboard::keysDoNotOverlap()
{
    // The ISO Entrée's rectangle covers 0.25 of the key to its lower left,
    // which its shape leaves out.
    auto lowerRect = [](const Key &key) {
        // For an Entrée 1.5 wide that ends at 15, the rectangle starts at 13.5 but the lower part
        // at 13.75. Other keys keep their full rectangle.
        const float lowerX
            = key.shape == FrenchKeyboard::Shape::IsoEnter ? key.x + key.width - 1.25f : key.x;
        return QRectF(lowerX, key.y, key.x + key.width - lowerX, key.height);
    };
    for (int i = 0; i < FrenchKeyboard::KeyCount; ++i) {
        // Starting at i + 1 tries each pair once and never a key against itself.
        for (int j = i + 1; j < FrenchKeyboard::KeyCount; ++j) {
            const Key &a = FrenchKeyboard::keys[i];
            const Key &b = FrenchKeyboard::keys[j];
            // The top unit of each key at its full width. Without this second look, the 0.25 that
            // lowerRect cuts from the Entrée would go unchecked in its upper half too, where the
            // key does cover it.
            const QRectF upperA(a.x, a.y, a.width, 1);
            const QRectF upperB(b.x, b.y, b.width, 1);
            // Neighbours that only share an edge pass, since their intersection is empty and so
            // not valid.
            const bool overlap = lowerRect(a).intersected(lowerRect(b)).isValid()
                || upperA.intersected(upperB).isValid();
            QVERIFY2(!overlap,
                     (QByteArray(a.legend) + " and " + b.legend + " overlap").constData());
        }
    }
}

void tst_FrenchKeyboard::keysStayOnTheBoard()
{
    for (const Key &key : FrenchKeyboard::keys) {
        QVERIFY(key.x >= 0 && key.x + key.width <= FrenchKeyboard::boardWidth);
        QVERIFY(key.y >= 0 && key.y + key.height <= FrenchKeyboard::boardHeight);
    }
}

void tst_FrenchKeyboard::charactersGiveTheirKeysCode_data()
{
    // Characters are given as code points, because a plain char literal cannot hold those outside
    // ASCII, such as 0x20ac for €.
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");

    // Windows' virtual-key codes of the French layout: VK_OEM_8 223, VK_OEM_1
    // 186, VK_OEM_4 219, VK_OEM_PLUS 187, VK_OEM_3 192, VK_OEM_5 220,
    // VK_OEM_COMMA 188, VK_OEM_PERIOD 190, VK_OEM_2 191, VK_OEM_102 226,
    // VK_OEM_7 222, VK_OEM_6 221, VK_MULTIPLY 106, VK_DIVIDE 111, VK_ADD 107,
    // VK_DECIMAL 110, VK_NUMPAD7 103.
    QTest::newRow("!") << uint('!') << false << 223;
    QTest::newRow("§") << uint(0xa7) << false << 223;
    // Every legend of a key leads to the same code, whichever modifier types it: $, £ and ¤ all
    // give 186.
    QTest::newRow("$") << uint('$') << false << 186;
    QTest::newRow("£") << uint(0xa3) << false << 186;
    QTest::newRow("¤ (AltGr)") << uint(0xa4) << false << 186;
    QTest::newRow(")") << uint(')') << false << 219;
    QTest::newRow("°") << uint(0xb0) << false << 219;
    QTest::newRow("] (AltGr)") << uint(']') << false << 219;
    QTest::newRow("=") << uint('=') << false << 187;
    QTest::newRow("+ main") << uint('+') << false << 187;
    QTest::newRow("} (AltGr)") << uint('}') << false << 187;
    QTest::newRow("ù") << uint(0xf9) << false << 192;
    QTest::newRow("Ù") << uint(0xd9) << false << 192;
    QTest::newRow("%") << uint('%') << false << 192;
    QTest::newRow("* main") << uint('*') << false << 220;
    QTest::newRow("µ") << uint(0xb5) << false << 220;
    QTest::newRow(",") << uint(',') << false << 188;
    QTest::newRow("?") << uint('?') << false << 188;
    QTest::newRow(";") << uint(';') << false << 190;
    QTest::newRow(". main") << uint('.') << false << 190;
    QTest::newRow(":") << uint(':') << false << 191;
    QTest::newRow("/ main") << uint('/') << false << 191;
    QTest::newRow("<") << uint('<') << false << 226;
    QTest::newRow(">") << uint('>') << false << 226;
    QTest::newRow("²") << uint(0xb2) << false << 222;
    // Unshifted on the dead key, with AltGr on the "9" key: without Shift comes first.
    QTest::newRow("^") << uint('^') << false << 221;
    QTest::newRow("¨") << uint(0xa8) << false << 221;
    // Keys of the digit row have the ASCII code of their digit, though the digit needs Shift here:
    // both & and 1 give 49, which is '1'.
    QTest::newRow("& 1") << uint('&') << false << 49;
    QTest::newRow("1 main") << uint('1') << false << 49;
    QTest::newRow("é") << uint(0xe9) << false << 50;
    QTest::newRow("~ (AltGr)") << uint('~') << false << 50;
    QTest::newRow("0 main") << uint('0') << false << 48;
    QTest::newRow("@ (AltGr)") << uint('@') << false << 48;
    QTest::newRow("\\ (AltGr)") << uint('\\') << false << 56;
    // Letters have the ASCII code of their capital, so a lower-case a gives 65, the code of 'A'.
    QTest::newRow("a") << uint('a') << false << 65;
    QTest::newRow("Z") << uint('Z') << false << 90;
    QTest::newRow("€ (AltGr)") << uint(0x20ac) << false << 69;
    // The keypad flag decides between two keys that type the same character: * gives 220 in the
    // main block and 106 here.
    QTest::newRow("* keypad") << uint('*') << true << 106;
    QTest::newRow("/ keypad") << uint('/') << true << 111;
    QTest::newRow("+ keypad") << uint('+') << true << 107;
    QTest::newRow("- keypad") << uint('-') << true << 109;
    QTest::newRow(". keypad") << uint('.') << true << 110;
    QTest::newRow("7 keypad") << uint('7') << true << 103;
    // With the flag set there is no falling back to the main block. The result 0 means that no key
    // was found.
    QTest::newRow("a on the keypad") << uint('a') << true << 0;
    QTest::newRow("ñ, on no key") << uint(0xf1) << false << 0;
}

void tst_FrenchKeyboard::charactersGiveTheirKeysCode()
{
    QFETCH(uint, character);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    QCOMPARE(FrenchKeyboard::codeOfCharacter(char32_t(character), keypad), code);
}

void tst_FrenchKeyboard::charactersWithAltGrGiveTheirKeysCode_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("code");

    // AltGr held: the key that types the character with AltGr comes first.
    QTest::newRow("^ is the \"9\" key") << uint('^') << 57;
    QTest::newRow("~ is the \"2\" key") << uint('~') << 50;
    QTest::newRow("€ is the E key") << uint(0x20ac) << 69;
    // A character no key types with AltGr is found as without it.
    QTest::newRow("$") << uint('$') << 186;
    QTest::newRow("a") << uint('a') << 65;
    QTest::newRow("ñ, on no key") << uint(0xf1) << 0;
}

void tst_FrenchKeyboard::charactersWithAltGrGiveTheirKeysCode()
{
    QFETCH(uint, character);
    QFETCH(int, code);
    QCOMPARE(FrenchKeyboard::codeOfCharacter(char32_t(character), false, true), code);
}

// The way back from a code is not an exact inverse: the character 1 gives 49, but 49 gives &, and
// a gives 65, which comes back as a capital A. A key labelled with a name, or a code on no key,
// gives an empty string.
void tst_FrenchKeyboard::characterOfCodeIsTheUnshiftedLegend_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("223") << 223 << QStringLiteral("!");
    QTest::newRow("221, the dead key") << 221 << QStringLiteral("^");
    QTest::newRow("192") << 192 << QString::fromUtf8("ù");
    QTest::newRow("65") << 65 << QStringLiteral("A");
    QTest::newRow("49, the digit is shifted") << 49 << QStringLiteral("&");
    QTest::newRow("106 on the keypad") << 106 << QStringLiteral("*");
    QTest::newRow("13, a name") << 13 << QString();
    QTest::newRow("124, on no key") << 124 << QString();
}

void tst_FrenchKeyboard::characterOfCodeIsTheUnshiftedLegend()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QCOMPARE(FrenchKeyboard::characterOfCode(code), character);
}

void tst_FrenchKeyboard::findKeyGivesTheFirstKeyOfACode()
{
    // Both Entrée keys give 13; the main block's comes first.
    const Key *enter = FrenchKeyboard::findKey(13);
    QVERIFY(enter);
    QCOMPARE(enter->block, Block::Main);
    QCOMPARE(FrenchKeyboard::findKey(223)->legend, "!");
    // A code without a key gives a null pointer, so callers have to check the result before using
    // it.
    QVERIFY(!FrenchKeyboard::findKey(1)); // the mouse's left button
    QVERIFY(!FrenchKeyboard::findKey(124)); // F13
}

QTEST_GUILESS_MAIN(tst_FrenchKeyboard)
#include "tst_frenchkeyboard.moc"
