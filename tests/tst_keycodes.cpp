#include <QSet>
#include <QTest>

#include "keys/keycodes.h"

namespace {

struct NameRow
{
    unsigned int code;
    const char *label; // UTF-8
};

// Every code with a name of its own, as a player sees it on a key button.
const NameRow namedCodes[] = {
    { 1, "Clic G" },     { 2, "Clic D" },    { 3, "Cancel" },     { 4, "Clic R" },
    { 5, "Clic X1" },    { 6, "Clic X2" },   { 8, "Back" },       { 9, "Tab" },
    { 12, "Clear" },     { 13, "Entrer" },   { 16, "Shift" },     { 17, "Ctrl" },
    { 18, "Alt" },       { 19, "Pause" },    { 20, "MAJ LK" },    { 21, "Inconnu" },
    { 23, "Inconnu" },   { 24, "Inconnu" },  { 25, "Inconnu" },   { 27, "Echape" },
    { 28, "Inconnu" },   { 29, "Inconnu" },  { 30, "Inconnu" },   { 31, "Inconnu" },
    { 32, "Espace" },    { 33, "Page UP" },  { 34, "Page Dn" },   { 35, "Fin" },
    { 36, "Home" },      { 37, "fleche G" }, { 38, "flech H" },   { 39, "fleche D" },
    { 40, "fleche B" },  { 41, "Inconnu" },  { 42, "Imprimer" },  { 43, "Inconnu" },
    { 44, "Print Scr" }, { 45, "Insert" },   { 46, "Suppr" },     { 47, "Aide" },
    { 48, "0" },         { 49, "1" },        { 50, "2" },         { 51, "3" },
    { 52, "4" },         { 53, "5" },        { 54, "6" },         { 55, "7" },
    { 56, "8" },         { 57, "9" },        { 91, "Win keft" },  { 92, "Win Right" },
    { 93, "Win apps" },  { 95, "Sleep" },    { 96, "num 0" },     { 97, "num 1" },
    { 98, "num 2" },     { 99, "num 3" },    { 100, "num 4" },    { 101, "num 5" },
    { 102, "num 6" },    { 103, "num 7" },   { 104, "num 8" },    { 105, "num 9" },
    { 106, "*" },        { 107, "+" },       { 108, "sep" },      { 109, "-" },
    { 110, "Inconnu" },  { 111, "/" },       { 112, "F1" },       { 113, "F2" },
    { 114, "F3" },       { 115, "F4" },      { 116, "F5" },       { 117, "F6" },
    { 118, "F7" },       { 119, "F8" },      { 120, "F9" },       { 121, "F10" },
    { 122, "F11" },      { 123, "F12" },     { 144, "num lock" }, { 145, "scroll" },
    { 160, "Shift G" },  { 161, "Shift D" }, { 162, "Ctrl G" },   { 163, "Ctrl D" },
    { 164, "Alt G" },    { 165, "Alt D" },
};

struct ConversionRow
{
    const char *name;
    int qtKey;
    int code;
};

// Every toolkit key that does not keep its own value.
const ConversionRow convertedKeys[] = {
    { "Escape", Qt::Key_Escape, 27 },
    { "Tab", Qt::Key_Tab, 9 },
    { "Backtab", Qt::Key_Backtab, 8 },
    { "Backspace", Qt::Key_Backspace, 8 },
    { "Return", Qt::Key_Return, 13 },
    { "Enter", Qt::Key_Enter, 13 },
    { "Insert", Qt::Key_Insert, 45 },
    { "Delete", Qt::Key_Delete, 46 },
    { "Pause", Qt::Key_Pause, 19 },
    { "Print", Qt::Key_Print, 42 },
    { "Clear", Qt::Key_Clear, 12 },
    { "Home", Qt::Key_Home, 36 },
    { "End", Qt::Key_End, 35 },
    { "Left", Qt::Key_Left, 37 },
    { "Up", Qt::Key_Up, 38 },
    { "Right", Qt::Key_Right, 39 },
    { "Down", Qt::Key_Down, 40 },
    { "PageUp", Qt::Key_PageUp, 33 },
    { "PageDown", Qt::Key_PageDown, 34 },
    { "Shift", Qt::Key_Shift, 16 },
    { "Control", Qt::Key_Control, 17 },
    { "Alt is the left Alt", Qt::Key_Alt, 164 },
    { "AltGr is the right Alt", Qt::Key_AltGr, 165 },
    { "CapsLock", Qt::Key_CapsLock, 20 },
    { "NumLock", Qt::Key_NumLock, 144 },
    { "ScrollLock", Qt::Key_ScrollLock, 145 },
    { "F1", Qt::Key_F1, 112 },
    { "F2", Qt::Key_F2, 113 },
    { "F3", Qt::Key_F3, 114 },
    { "F4", Qt::Key_F4, 115 },
    { "F5", Qt::Key_F5, 116 },
    { "F6", Qt::Key_F6, 117 },
    { "F7", Qt::Key_F7, 118 },
    { "F8", Qt::Key_F8, 119 },
    { "F9", Qt::Key_F9, 120 },
    { "F10", Qt::Key_F10, 121 },
    { "F11", Qt::Key_F11, 122 },
    { "F12", Qt::Key_F12, 123 },
    { "digit 0 is keypad 0", Qt::Key_0, 96 },
    { "digit 1 is keypad 1", Qt::Key_1, 97 },
    { "digit 2 is keypad 2", Qt::Key_2, 98 },
    { "digit 3 is keypad 3", Qt::Key_3, 99 },
    { "digit 4 is keypad 4", Qt::Key_4, 100 },
    { "digit 5 is keypad 5", Qt::Key_5, 101 },
    { "digit 6 is keypad 6", Qt::Key_6, 102 },
    { "digit 7 is keypad 7", Qt::Key_7, 103 },
    { "digit 8 is keypad 8", Qt::Key_8, 104 },
    { "digit 9 is keypad 9", Qt::Key_9, 105 },
    { "Asterisk", Qt::Key_Asterisk, 106 },
    { "Plus", Qt::Key_Plus, 107 },
    { "Comma", Qt::Key_Comma, 108 },
    { "Period", Qt::Key_Period, 110 },
    { "Slash", Qt::Key_Slash, 111 },
    { "French top row 0 (a grave)", Qt::Key_Agrave, 48 },
    { "French top row 1 (ampersand)", Qt::Key_Ampersand, 49 },
    { "French top row 2 (e acute)", Qt::Key_Eacute, 50 },
    { "French top row 2 with AltGr (tilde)", Qt::Key_AsciiTilde, 50 },
    { "French top row 3 (double quote)", Qt::Key_QuoteDbl, 51 },
    { "French top row 4 (apostrophe)", Qt::Key_Apostrophe, 52 },
    { "French top row 5 (opening parenthesis)", Qt::Key_ParenLeft, 53 },
    { "French top row 6 (minus)", Qt::Key_Minus, 54 },
    { "French top row 7 (e grave)", Qt::Key_Egrave, 55 },
    { "French top row 7 with AltGr (grave accent)", Qt::Key_QuoteLeft, 55 },
    { "French top row 8 (underscore)", Qt::Key_Underscore, 56 },
    { "French top row 9 (c cedilla)", Qt::Key_Ccedilla, 57 },
};

} // namespace

class tst_KeyCodes : public QObject
{
    Q_OBJECT

private slots:
    void keyName_data();
    void keyName();
    void qtKeyToVk_data();
    void qtKeyToVk();
    void mouseButtonToVk_data();
    void mouseButtonToVk();
};

void tst_KeyCodes::keyName_data()
{
    QTest::addColumn<unsigned int>("code");
    QTest::addColumn<QString>("label");

    QSet<unsigned int> named;
    for (const NameRow &row : namedCodes) {
        QTest::addRow("%u named", row.code) << row.code << QString::fromUtf8(row.label);
        named.insert(row.code);
    }

    // Every other code a button can hold is the Latin-1 character of its value.
    for (unsigned int code = 0; code <= 255; ++code) {
        if (!named.contains(code))
            QTest::addRow("%u as Latin-1", code) << code << QString(QChar(char16_t(code)));
    }

    // The same rule spelt out, and the low byte of codes above 255.
    QTest::newRow("59 semicolon") << 59u << QStringLiteral(";");
    QTest::newRow("65 letter A") << 65u << QStringLiteral("A");
    QTest::newRow("90 letter Z") << 90u << QStringLiteral("Z");
    QTest::newRow("186 masculine ordinal") << 186u << QString::fromUtf8("º");
    QTest::newRow("200 E grave") << 200u << QString::fromUtf8("È");
    QTest::newRow("255 y diaeresis") << 255u << QString::fromUtf8("ÿ");
    QTest::newRow("0 one NUL character") << 0u << QString(QChar(u'\0'));
    QTest::newRow("321 low byte A") << 321u << QStringLiteral("A");
    QTest::newRow("288 low byte space, not a name") << 288u << QStringLiteral(" ");
    QTest::newRow("300 low byte 44") << 300u << QStringLiteral(",");
}

void tst_KeyCodes::keyName()
{
    QFETCH(unsigned int, code);
    QFETCH(QString, label);

    QCOMPARE(::keyName(code), label);
}

void tst_KeyCodes::qtKeyToVk_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    for (const ConversionRow &row : convertedKeys)
        QTest::newRow(row.name) << row.qtKey << none << row.code;

    // The keypad's "-" has a code of its own; its other keys already map to
    // the keypad's codes.
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << 109;
    QTest::newRow("keypad minus with Shift")
        << int(Qt::Key_Minus) << int(Qt::KeypadModifier | Qt::ShiftModifier) << 109;
    QTest::newRow("top row minus with Shift is still 6")
        << int(Qt::Key_Minus) << int(Qt::ShiftModifier) << 54;
    QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << keypad << 106;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 107;
    QTest::newRow("keypad period") << int(Qt::Key_Period) << keypad << 110;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << keypad << 111;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << 101;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 13;
    QTest::newRow("keypad Home, Num Lock off") << int(Qt::Key_Home) << keypad << 36;

    // Letters and the space bar already carry the Windows codes.
    for (int letter = 0; letter < 26; ++letter) {
        QTest::addRow("letter %c unchanged", 'A' + letter)
            << int(Qt::Key_A) + letter << none << 65 + letter;
    }
    QTest::newRow("Space unchanged") << int(Qt::Key_Space) << none << 32;

    // Keys with no row keep their toolkit value, however large.
    QTest::newRow("Meta above 255") << int(Qt::Key_Meta) << none << int(Qt::Key_Meta);
    QTest::newRow("Menu above 255") << int(Qt::Key_Menu) << none << int(Qt::Key_Menu);
    QTest::newRow("dead circumflex above 255")
        << int(Qt::Key_Dead_Circumflex) << none << int(Qt::Key_Dead_Circumflex);
    QTest::newRow("F13 past the function row") << int(Qt::Key_F13) << none << int(Qt::Key_F13);
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << none << int(Qt::Key_unknown);
    QTest::newRow("exclamation mark is Page UP") << int(Qt::Key_Exclam) << none << 33;
    QTest::newRow("dollar is Home") << int(Qt::Key_Dollar) << none << 36;
    QTest::newRow("closing parenthesis is 41") << int(Qt::Key_ParenRight) << none << 41;
    QTest::newRow("colon is 58") << int(Qt::Key_Colon) << none << 58;
    QTest::newRow("semicolon is 59") << int(Qt::Key_Semicolon) << none << 59;
}

void tst_KeyCodes::qtKeyToVk()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, code);

    QCOMPARE(::qtKeyToVk(qtKey, Qt::KeyboardModifiers(modifiers)), code);
}

void tst_KeyCodes::mouseButtonToVk_data()
{
    QTest::addColumn<unsigned int>("button");
    QTest::addColumn<int>("code");

    QTest::newRow("left") << unsigned(Qt::LeftButton) << 1;
    QTest::newRow("right") << unsigned(Qt::RightButton) << 2;
    QTest::newRow("middle") << unsigned(Qt::MiddleButton) << 4;
    QTest::newRow("extra 1") << unsigned(Qt::XButton1) << 5;
    QTest::newRow("extra 2") << unsigned(Qt::XButton2) << 6;
    QTest::newRow("no button") << unsigned(Qt::NoButton) << 6;
    QTest::newRow("extra 3") << unsigned(Qt::ExtraButton3) << 6;
    QTest::newRow("extra 24") << unsigned(Qt::ExtraButton24) << 6;
    QTest::newRow("left and right together") << unsigned(Qt::LeftButton | Qt::RightButton) << 6;
}

void tst_KeyCodes::mouseButtonToVk()
{
    QFETCH(unsigned int, button);
    QFETCH(int, code);

    QCOMPARE(::mouseButtonToVk(button), code);
}

QTEST_GUILESS_MAIN(tst_KeyCodes)
#include "tst_keycodes.moc"
