/*
 * Checks three conversions declared in keys/keycodes.h: a key code to the label on a key button, a
 * toolkit key press to a Windows virtual-key code, and a mouse button to such a code. Tables hold
 * the expected results, and each `_data` slot turns its table, or rows written in place, into rows
 * that the slot of the same name compares with the function's answer. The key conversion is
 * checked without and with the native code Windows supplies. One further test chains conversion
 * and naming, so the two must agree on the code between them. The tables are constant and the rows
 * share no state.
 */
#include <QSet>
#include <QTest>

#include "keys/keycodes.h"

namespace {

// The Windows virtual-key constants, as the system's headers define them.
namespace Vk {
// Only the first code of a consecutive run is listed, and the tables reach the others by offset.
// F5 is F1 + 4 = 0x74, F24 is F13 + 11 = 0x87, and the keypad's 7 is NUMPAD0 + 7 = 0x67.
constexpr int BACK = 0x08, TAB = 0x09, CLEAR = 0x0C, RETURN = 0x0D, SHIFT = 0x10, CONTROL = 0x11,
              PAUSE = 0x13, CAPITAL = 0x14, ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22,
              END = 0x23, HOME = 0x24, LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28,
              SNAPSHOT = 0x2C, INSERT = 0x2D, DELETE_ = 0x2E, LWIN = 0x5B, RWIN = 0x5C, APPS = 0x5D,
              NUMPAD0 = 0x60, MULTIPLY = 0x6A, ADD = 0x6B, SEPARATOR = 0x6C, SUBTRACT = 0x6D,
              DECIMAL = 0x6E, DIVIDE = 0x6F, F1 = 0x70, F13 = 0x7C, NUMLOCK = 0x90, SCROLL = 0x91,
              LMENU = 0xA4, RMENU = 0xA5, OEM_1 = 0xBA, OEM_PLUS = 0xBB, OEM_COMMA = 0xBC,
              OEM_PERIOD = 0xBE, OEM_2 = 0xBF, OEM_3 = 0xC0, OEM_4 = 0xDB, OEM_5 = 0xDC,
              OEM_6 = 0xDD, OEM_7 = 0xDE, OEM_8 = 0xDF, OEM_102 = 0xE2;
// The digit and letter keys are their characters' codes.
constexpr int key(char character)
{
    // Letters must be passed in upper case: key('A') is 0x41, the A key, while key('a') would be
    // 0x61, which is NUMPAD0 + 1.
    return character;
}
} // namespace Vk

// One expected result of keyName(). Labels are not unique: codes 106 and 220 both read "*", and
// many codes read "Inconnu". A label therefore cannot identify a row, and keyName_data() tags its
// rows by code.
struct NameRow
{
    // Within 0 to 255 and listed once, or keyName_data() would no longer cover that range exactly
    // once.
    unsigned int code;
    // Decoded with QString::fromUtf8(), because labels such as "ù" and "²" take more than one byte
    // here.
    const char *label; // UTF-8
};

// Every code with a name of its own, as a player sees it on a key button.
const NameRow namedCodes[] = {
    { 1, "Clic G" },
    { 2, "Clic D" },
    { 3, "Cancel" },
    { 4, "Clic R" },
    { 5, "Clic X1" },
    { 6, "Clic X2" },
    { 8, "Back" },
    { 9, "Tab" },
    { 12, "Clear" },
    { 13, "Entrer" },
    { 16, "Shift" },
    { 17, "Ctrl" },
    { 18, "Alt" },
    { 19, "Pause" },
    { 20, "MAJ LK" },
    { 21, "Inconnu" },
    { 23, "Inconnu" },
    { 24, "Inconnu" },
    { 25, "Inconnu" },
    { 27, "Echape" },
    { 28, "Inconnu" },
    { 29, "Inconnu" },
    { 30, "Inconnu" },
    { 31, "Inconnu" },
    { 32, "Espace" },
    { 33, "Page UP" },
    { 34, "Page Dn" },
    { 35, "Fin" },
    { 36, "Home" },
    { 37, "fleche G" },
    { 38, "flech H" },
    { 39, "fleche D" },
    { 40, "fleche B" },
    { 41, "Inconnu" },
    { 42, "Imprimer" },
    { 43, "Inconnu" },
    { 44, "Print Scr" },
    { 45, "Insert" },
    { 46, "Suppr" },
    { 47, "Aide" },
    { 48, "0" },
    { 49, "1" },
    { 50, "2" },
    { 51, "3" },
    { 52, "4" },
    { 53, "5" },
    { 54, "6" },
    { 55, "7" },
    { 56, "8" },
    { 57, "9" },
    { 91, "Win keft" },
    { 92, "Win Right" },
    { 93, "Win apps" },
    { 95, "Sleep" },
    { 96, "num 0" },
    { 97, "num 1" },
    { 98, "num 2" },
    { 99, "num 3" },
    { 100, "num 4" },
    { 101, "num 5" },
    { 102, "num 6" },
    { 103, "num 7" },
    { 104, "num 8" },
    { 105, "num 9" },
    { 106, "*" },
    { 107, "+" },
    { 108, "sep" },
    { 109, "-" },
    { 110, "Inconnu" },
    { 111, "/" },
    { 112, "F1" },
    { 113, "F2" },
    { 114, "F3" },
    { 115, "F4" },
    { 116, "F5" },
    { 117, "F6" },
    { 118, "F7" },
    { 119, "F8" },
    { 120, "F9" },
    { 121, "F10" },
    { 122, "F11" },
    { 123, "F12" },
    { 124, "F13" },
    { 125, "F14" },
    { 126, "F15" },
    { 127, "F16" },
    { 128, "F17" },
    { 129, "F18" },
    { 130, "F19" },
    { 131, "F20" },
    { 132, "F21" },
    { 133, "F22" },
    { 134, "F23" },
    { 135, "F24" },
    { 144, "num lock" },
    { 145, "scroll" },
    { 160, "Shift G" },
    { 161, "Shift D" },
    { 162, "Ctrl G" },
    { 163, "Ctrl D" },
    { 164, "Alt G" },
    { 165, "Alt D" },
    // The French keyboard's punctuation keys, by the character printed on
    // each without Shift.
    { 186, "$" },
    { 187, "=" },
    { 188, "," },
    { 190, ";" },
    { 191, ":" },
    { 192, "ù" },
    { 219, ")" },
    { 220, "*" },
    { 221, "^" },
    { 222, "²" },
    { 223, "!" },
    { 226, "<" },
};

// One expected result of qtKeyToVk() when no native code is given. Several rows can lead to one
// code, because it names the physical key and not the character: "é", "2" and "~" all give the
// code of the 2 key, 0x32.
struct ConversionRow
{
    // Becomes the row's tag in the test output, so it tells apart rows that share a key or a code.
    const char *name;
    // An int and not a Qt::Key, since a row may hold a plain character value such as 0x20ac for
    // the euro sign.
    int qtKey;
    // Part of the input, as the same Qt key can sit in two places. Qt::Key_Asterisk gives OEM_5
    // (0xDC) without modifiers and MULTIPLY (0x6A) with the keypad one.
    int modifiers;
    int code;
};

// The modifiers are kept as int so that they can be combined with |, stored in the rows and
// streamed into int columns. They become Qt::KeyboardModifiers again only at the call under test.
constexpr int none = Qt::NoModifier;
constexpr int shift = Qt::ShiftModifier;
// Decides between two keys for "^": with AltGr it is on the 9 key (0x39), without it on the key of
// the dead circumflex, OEM_6 (0xDD).
constexpr int altGr = Qt::GroupSwitchModifier; // as the toolkit reports AltGr held
// Separates the keypad from the main block: Qt::Key_7 with Shift is the 7 key of the upper row,
// 0x37, but with this flag it is NUMPAD0 + 7 = 0x67. The flag counts even when Shift is held too,
// as the "keypad 5 with Shift" row requires. Home, the arrows and the like give the same code with
// or without it.
constexpr int keypad = Qt::KeypadModifier;

// Every key of a French keyboard, with what the toolkit reports for it
// without Shift, with Shift and with AltGr, and the code Windows gives the
// key.
const ConversionRow frenchKeys[] = {
    // The function row.
    { "Échap", Qt::Key_Escape, none, Vk::ESCAPE },
    { "F1", Qt::Key_F1, none, Vk::F1 },
    { "F5", Qt::Key_F5, none, Vk::F1 + 4 },
    { "F12", Qt::Key_F12, none, Vk::F1 + 11 },
    { "F13", Qt::Key_F13, none, Vk::F13 },
    { "F18", Qt::Key_F18, none, Vk::F13 + 5 },
    { "F24", Qt::Key_F24, none, Vk::F13 + 11 },
    { "Impr. écran", Qt::Key_Print, none, Vk::SNAPSHOT },
    { "Arrêt défil", Qt::Key_ScrollLock, none, Vk::SCROLL },
    { "Pause", Qt::Key_Pause, none, Vk::PAUSE },
    // Row E.
    { "²", Qt::Key_twosuperior, none, Vk::OEM_7 },
    { "&", Qt::Key_Ampersand, none, Vk::key('1') },
    { "1", Qt::Key_1, shift, Vk::key('1') },
    { "é", Qt::Key_Eacute, none, Vk::key('2') },
    { "2", Qt::Key_2, shift, Vk::key('2') },
    { "~ (AltGr)", Qt::Key_AsciiTilde, altGr, Vk::key('2') },
    { "double quote", Qt::Key_QuoteDbl, none, Vk::key('3') },
    { "3", Qt::Key_3, shift, Vk::key('3') },
    { "# (AltGr)", Qt::Key_NumberSign, altGr, Vk::key('3') },
    { "apostrophe", Qt::Key_Apostrophe, none, Vk::key('4') },
    { "4", Qt::Key_4, shift, Vk::key('4') },
    { "{ (AltGr)", Qt::Key_BraceLeft, altGr, Vk::key('4') },
    { "(", Qt::Key_ParenLeft, none, Vk::key('5') },
    { "5", Qt::Key_5, shift, Vk::key('5') },
    { "[ (AltGr)", Qt::Key_BracketLeft, altGr, Vk::key('5') },
    { "-", Qt::Key_Minus, none, Vk::key('6') },
    { "6", Qt::Key_6, shift, Vk::key('6') },
    { "| (AltGr)", Qt::Key_Bar, altGr, Vk::key('6') },
    { "è", Qt::Key_Egrave, none, Vk::key('7') },
    { "7", Qt::Key_7, shift, Vk::key('7') },
    { "` (AltGr)", Qt::Key_QuoteLeft, altGr, Vk::key('7') },
    { "_", Qt::Key_Underscore, none, Vk::key('8') },
    { "8", Qt::Key_8, shift, Vk::key('8') },
    { "backslash (AltGr)", Qt::Key_Backslash, altGr, Vk::key('8') },
    { "ç", Qt::Key_Ccedilla, none, Vk::key('9') },
    { "9", Qt::Key_9, shift, Vk::key('9') },
    { "^ (AltGr)", Qt::Key_AsciiCircum, altGr, Vk::key('9') },
    { "à", Qt::Key_Agrave, none, Vk::key('0') },
    { "0", Qt::Key_0, shift, Vk::key('0') },
    { "@ (AltGr)", Qt::Key_At, altGr, Vk::key('0') },
    { ")", Qt::Key_ParenRight, none, Vk::OEM_4 },
    { "°", Qt::Key_degree, shift, Vk::OEM_4 },
    { "] (AltGr)", Qt::Key_BracketRight, altGr, Vk::OEM_4 },
    { "=", Qt::Key_Equal, none, Vk::OEM_PLUS },
    { "+", Qt::Key_Plus, shift, Vk::OEM_PLUS },
    { "} (AltGr)", Qt::Key_BraceRight, altGr, Vk::OEM_PLUS },
    { "Retour arrière", Qt::Key_Backspace, none, Vk::BACK },
    // Row D.
    { "Tab", Qt::Key_Tab, none, Vk::TAB },
    { "Shift with Tab", Qt::Key_Backtab, shift, Vk::TAB },
    { "A", Qt::Key_A, none, Vk::key('A') },
    { "Z", Qt::Key_Z, none, Vk::key('Z') },
    { "E", Qt::Key_E, none, Vk::key('E') },
    { "€ (AltGr)", 0x20ac, altGr, Vk::key('E') },
    { "R", Qt::Key_R, none, Vk::key('R') },
    { "T", Qt::Key_T, none, Vk::key('T') },
    { "Y", Qt::Key_Y, none, Vk::key('Y') },
    { "U", Qt::Key_U, none, Vk::key('U') },
    { "I", Qt::Key_I, none, Vk::key('I') },
    { "O", Qt::Key_O, none, Vk::key('O') },
    { "P", Qt::Key_P, shift, Vk::key('P') },
    { "dead ^", Qt::Key_Dead_Circumflex, none, Vk::OEM_6 },
    { "dead ¨", Qt::Key_Dead_Diaeresis, shift, Vk::OEM_6 },
    { "^ where it is not dead", Qt::Key_AsciiCircum, none, Vk::OEM_6 },
    { "$", Qt::Key_Dollar, none, Vk::OEM_1 },
    { "£", Qt::Key_sterling, shift, Vk::OEM_1 },
    { "¤ (AltGr)", Qt::Key_currency, altGr, Vk::OEM_1 },
    { "Entrée", Qt::Key_Return, none, Vk::RETURN },
    // Row C.
    { "Verr. Maj", Qt::Key_CapsLock, none, Vk::CAPITAL },
    { "Q", Qt::Key_Q, none, Vk::key('Q') },
    { "S", Qt::Key_S, none, Vk::key('S') },
    { "D", Qt::Key_D, none, Vk::key('D') },
    { "F", Qt::Key_F, none, Vk::key('F') },
    { "G", Qt::Key_G, none, Vk::key('G') },
    { "H", Qt::Key_H, none, Vk::key('H') },
    { "J", Qt::Key_J, none, Vk::key('J') },
    { "K", Qt::Key_K, none, Vk::key('K') },
    { "L", Qt::Key_L, none, Vk::key('L') },
    { "M", Qt::Key_M, none, Vk::key('M') },
    { "ù", Qt::Key_Ugrave, none, Vk::OEM_3 },
    { "%", Qt::Key_Percent, shift, Vk::OEM_3 },
    { "*", Qt::Key_Asterisk, none, Vk::OEM_5 },
    { "µ", Qt::Key_mu, shift, Vk::OEM_5 },
    // Row B.
    { "Maj", Qt::Key_Shift, none, Vk::SHIFT },
    { "<", Qt::Key_Less, none, Vk::OEM_102 },
    { ">", Qt::Key_Greater, shift, Vk::OEM_102 },
    { "W", Qt::Key_W, none, Vk::key('W') },
    { "X", Qt::Key_X, none, Vk::key('X') },
    { "C", Qt::Key_C, none, Vk::key('C') },
    { "V", Qt::Key_V, none, Vk::key('V') },
    { "B", Qt::Key_B, none, Vk::key('B') },
    { "N", Qt::Key_N, none, Vk::key('N') },
    { ",", Qt::Key_Comma, none, Vk::OEM_COMMA },
    { "?", Qt::Key_Question, shift, Vk::OEM_COMMA },
    { ";", Qt::Key_Semicolon, none, Vk::OEM_PERIOD },
    { ".", Qt::Key_Period, shift, Vk::OEM_PERIOD },
    { ":", Qt::Key_Colon, none, Vk::OEM_2 },
    { "/", Qt::Key_Slash, shift, Vk::OEM_2 },
    { "!", Qt::Key_Exclam, none, Vk::OEM_8 },
    { "§", Qt::Key_section, shift, Vk::OEM_8 },
    // Row A.
    { "Ctrl", Qt::Key_Control, none, Vk::CONTROL },
    { "left Windows", Qt::Key_Super_L, none, Vk::LWIN },
    { "a Windows key, side unknown", Qt::Key_Meta, none, Vk::LWIN },
    { "Alt", Qt::Key_Alt, none, Vk::LMENU },
    { "Espace", Qt::Key_Space, none, Vk::SPACE },
    { "Alt Gr", Qt::Key_AltGr, none, Vk::RMENU },
    { "right Windows", Qt::Key_Super_R, none, Vk::RWIN },
    { "Menu", Qt::Key_Menu, none, Vk::APPS },
    // The navigation block.
    { "Inser", Qt::Key_Insert, none, Vk::INSERT },
    { "Origine", Qt::Key_Home, none, Vk::HOME },
    { "Page préc.", Qt::Key_PageUp, none, Vk::PRIOR },
    { "Suppr", Qt::Key_Delete, none, Vk::DELETE_ },
    { "Fin", Qt::Key_End, none, Vk::END },
    { "Page suiv.", Qt::Key_PageDown, none, Vk::NEXT },
    { "↑", Qt::Key_Up, none, Vk::UP },
    { "←", Qt::Key_Left, none, Vk::LEFT },
    { "↓", Qt::Key_Down, none, Vk::DOWN },
    { "→", Qt::Key_Right, none, Vk::RIGHT },
    // The numeric keypad, Num Lock on.
    { "Verr. Num", Qt::Key_NumLock, none, Vk::NUMLOCK },
    { "keypad /", Qt::Key_Slash, keypad, Vk::DIVIDE },
    { "keypad *", Qt::Key_Asterisk, keypad, Vk::MULTIPLY },
    { "keypad -", Qt::Key_Minus, keypad, Vk::SUBTRACT },
    { "keypad 7", Qt::Key_7, keypad, Vk::NUMPAD0 + 7 },
    { "keypad 8", Qt::Key_8, keypad, Vk::NUMPAD0 + 8 },
    { "keypad 9", Qt::Key_9, keypad, Vk::NUMPAD0 + 9 },
    { "keypad +", Qt::Key_Plus, keypad, Vk::ADD },
    { "keypad 4", Qt::Key_4, keypad, Vk::NUMPAD0 + 4 },
    { "keypad 5", Qt::Key_5, keypad, Vk::NUMPAD0 + 5 },
    { "keypad 6", Qt::Key_6, keypad, Vk::NUMPAD0 + 6 },
    { "keypad 1", Qt::Key_1, keypad, Vk::NUMPAD0 + 1 },
    { "keypad 2", Qt::Key_2, keypad, Vk::NUMPAD0 + 2 },
    { "keypad 3", Qt::Key_3, keypad, Vk::NUMPAD0 + 3 },
    { "keypad Entrée", Qt::Key_Enter, keypad, Vk::RETURN },
    { "keypad 0", Qt::Key_0, keypad, Vk::NUMPAD0 },
    { "keypad .", Qt::Key_Period, keypad, Vk::DECIMAL },
    { "keypad 5 with Shift", Qt::Key_5, keypad | shift, Vk::NUMPAD0 + 5 },
    // The numeric keypad, Num Lock off.
    { "keypad Origine", Qt::Key_Home, keypad, Vk::HOME },
    { "keypad ↑", Qt::Key_Up, keypad, Vk::UP },
    { "keypad Page préc.", Qt::Key_PageUp, keypad, Vk::PRIOR },
    { "keypad ←", Qt::Key_Left, keypad, Vk::LEFT },
    { "keypad 5, Num Lock off", Qt::Key_Clear, keypad, Vk::CLEAR },
    { "keypad →", Qt::Key_Right, keypad, Vk::RIGHT },
    { "keypad Fin", Qt::Key_End, keypad, Vk::END },
    { "keypad ↓", Qt::Key_Down, keypad, Vk::DOWN },
    { "keypad Page suiv.", Qt::Key_PageDown, keypad, Vk::NEXT },
    { "keypad Inser", Qt::Key_Insert, keypad, Vk::INSERT },
    { "keypad Suppr", Qt::Key_Delete, keypad, Vk::DELETE_ },
};

// The codes that stay as the game's own table has them, though Windows
// would give others.
const ConversionRow gameCodes[] = {
    { "the keypad's separator", Qt::Key_Comma, keypad, Vk::SEPARATOR },
};

// One expected result of qtKeyToVk() when the event also brings a native code. A usable native
// code wins over the one derived from the Qt key: the apostrophe is the 4 key (0x34) on a French
// keyboard, but with native code OEM_7 the answer is OEM_7. Where the native code is no use, the
// Qt key and modifiers decide as before.
struct NativeRow
{
    const char *name;
    int qtKey;
    int modifiers;
    // Replaces the derived code unless it is 255 or larger, or the key is one whose code the game
    // fixes. It can rescue a key that the Qt value alone cannot identify: Qt::Key_unknown converts
    // to 0 by itself, but to OEM_102 when this field says so.
    quint32 nativeVirtualKey;
    // Differs from nativeVirtualKey for Alt and AltGr. Windows reports 0x12 for both, and the
    // expected codes are LMENU (0xA4) and RMENU (0xA5), which keep the two keys apart. It is 0
    // when neither the native code nor the Qt key yields a code.
    int code;
};

// Key events as Windows delivers them, with the code of the key.
const NativeRow nativeKeys[] = {
    { "! of the French layout", Qt::Key_Exclam, none, Vk::OEM_8, Vk::OEM_8 },
    // Another layout than the French one: the system knows its keys.
    { "apostrophe of a US layout", Qt::Key_Apostrophe, none, Vk::OEM_7, Vk::OEM_7 },
    { "Q of a US layout", Qt::Key_Q, none, Vk::key('Q'), Vk::key('Q') },
    // The toolkit marks the main block's "*" key as the keypad's on Windows.
    { "* of the main block, marked as keypad", Qt::Key_Asterisk, keypad, Vk::OEM_5, Vk::OEM_5 },
    { "keypad *", Qt::Key_Asterisk, keypad, Vk::MULTIPLY, Vk::MULTIPLY },
    { "dead ^", Qt::Key_Dead_Circumflex, none, Vk::OEM_6, Vk::OEM_6 },
    { "right Windows", Qt::Key_Meta, int(Qt::MetaModifier), Vk::RWIN, Vk::RWIN },
    { "F13", Qt::Key_F13, none, Vk::F13, Vk::F13 },
    { "a key the toolkit does not know", Qt::Key_unknown, none, Vk::OEM_102, Vk::OEM_102 },
    { "a key the toolkit reports as 0", 0, none, Vk::OEM_102, Vk::OEM_102 },
    // The game's codes of the keys with a row of their own stay.
    { "Alt", Qt::Key_Alt, none, 0x12, Vk::LMENU },
    { "AltGr", Qt::Key_AltGr, none, 0x12, Vk::RMENU },
    { "Backtab", Qt::Key_Backtab, shift, Vk::TAB, Vk::TAB },
    { "Shift", Qt::Key_Shift, none, Vk::SHIFT, Vk::SHIFT },
    // 255 is Windows' "no key"; anything larger is no Windows code.
    { "255 is no key", Qt::Key_Exclam, none, 0xff, Vk::OEM_8 },
    { "above 255", Qt::Key_Exclam, none, 0x1df, Vk::OEM_8 },
    { "no code and no character", Qt::Key_Hyper_L, none, 0xff, 0 },
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix `_data` first, to fill
// the table for the slot without it. Each pair must therefore keep matching names, and the columns
// fetched must have the names and types added. The test slots share their names with the global
// functions they check, which is why those are called with a leading `::`.
class tst_KeyCodes : public QObject
{
    Q_OBJECT

private slots:
    void keyName_data();
    void keyName();
    void qtKeyToVk_data();
    void qtKeyToVk();
    void qtKeyToVkWithNativeKey_data();
    void qtKeyToVkWithNativeKey();
    void capturedKeysShowTheirLegend_data();
    void capturedKeysShowTheirLegend();
    void mouseButtonToVk_data();
    void mouseButtonToVk();
};

// Builds one row for each code from 0 to 255, either from namedCodes or by the Latin-1 rule, then
// adds hand-written rows that do not depend on the loop's own arithmetic.
void tst_KeyCodes::keyName_data()
{
    // The column is unsigned, and Qt Test wants streamed values of exactly the column's type. That
    // is why the literals below carry a `u` suffix.
    QTest::addColumn<unsigned int>("code");
    QTest::addColumn<QString>("label");

    // Remembers which codes the table covers, so that the loop below does not give them a second,
    // contradictory label.
    QSet<unsigned int> named;
    for (const NameRow &row : namedCodes) {
        // The code is formatted into the tag, which keeps the tags distinct where labels repeat.
        QTest::addRow("%u named", row.code) << row.code << QString::fromUtf8(row.label);
        named.insert(row.code);
    }

    // Every other code a button can hold is the Latin-1 character of its value.
    for (unsigned int code = 0; code <= 255; ++code) {
        // Latin-1 values equal the first 256 Unicode code points, so the code can serve directly
        // as the character: 65 becomes "A". Code 13 is skipped here because its label is "Entrer"
        // and not a carriage return.
        if (!named.contains(code))
            QTest::addRow("%u as Latin-1", code) << code << QString(QChar(char16_t(code)));
    }

    // The same rule spelt out, and the low byte of codes above 255.
    QTest::newRow("59 semicolon, the game's own code") << 59u << QStringLiteral(";");
    QTest::newRow("65 letter A") << 65u << QStringLiteral("A");
    QTest::newRow("90 letter Z") << 90u << QStringLiteral("Z");
    QTest::newRow("200 E grave") << 200u << QString::fromUtf8("È");
    QTest::newRow("255 y diaeresis") << 255u << QString::fromUtf8("ÿ");
    // The expected string has length one and is not empty. Building it from a QChar keeps the NUL,
    // where a C string would end at it.
    QTest::newRow("0 one NUL character") << 0u << QString(QChar(u'\0'));
    // Above 255 only the low byte counts: 321 - 256 = 65, the letter A.
    QTest::newRow("321 low byte A") << 321u << QStringLiteral("A");
    // 288 - 256 = 32, and code 32 is named "Espace", yet a space character is expected. Names must
    // therefore be looked up with the full code, before it is cut to its low byte.
    QTest::newRow("288 low byte space, not a name") << 288u << QStringLiteral(" ");
    // The low byte 44 alone would read "Print Scr"; as a character it is a comma.
    QTest::newRow("300 low byte 44") << 300u << QStringLiteral(",");
    // The low byte 223 alone would read "!", the legend of OEM_8; as a Latin-1 character it is
    // "ß".
    QTest::newRow("479 low byte 223, not a key's legend") << 479u << QString::fromUtf8("ß");
}

void tst_KeyCodes::keyName()
{
    QFETCH(unsigned int, code);
    QFETCH(QString, label);

    // The `::` reaches the function under test. Without it the name would find this member, which
    // takes no arguments.
    QCOMPARE(::keyName(code), label);
}

// Joins the French keyboard's rows and the game's exceptions in one table, then adds inputs for
// which the answer must be 0, meaning no code.
void tst_KeyCodes::qtKeyToVk_data()
{
    // Keys travel as int, so the enumerators written out below are cast. A streamed Qt::Key would
    // not match the column's type.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");

    for (const ConversionRow &row : frenchKeys)
        QTest::newRow(row.name) << row.qtKey << row.modifiers << row.code;
    // Kept as a table of its own because a French keyboard does not settle these codes. A comma
    // with the keypad flag gives SEPARATOR (0x6C), while the main block's comma gives OEM_COMMA
    // (0xBC).
    for (const ConversionRow &row : gameCodes)
        QTest::newRow(row.name) << row.qtKey << row.modifiers << row.code;

    // Keys with no code the game can read.
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << none << 0;
    QTest::newRow("no key") << 0 << none << 0;
    QTest::newRow("Hyper") << int(Qt::Key_Hyper_L) << none << 0;
    QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << none << 0;
    // Being a dead key is not enough to get a code: the dead circumflex and diaeresis have one
    // because they are on the French OEM_6 key.
    QTest::newRow("dead hook, on no French key") << int(Qt::Key_Dead_Hook) << none << 0;
    QTest::newRow("ñ, on no French key") << int(Qt::Key_Ntilde) << none << 0;
    // An AltGr character converts only if the French layout has it. The euro sign leads back to
    // the E key, but this one must not lead to A.
    QTest::newRow("æ (AltGr with A on X11)") << int(Qt::Key_AE) << altGr << 0;
    // The keypad flag must not be dropped to find a match: without it the same Qt key gives
    // OEM_PLUS (0xBB).
    QTest::newRow("keypad =, on no French key") << int(Qt::Key_Equal) << keypad << 0;
}

void tst_KeyCodes::qtKeyToVk()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, code);

    // No native code is passed, so the answer rests on the Qt key and the modifiers alone.
    QCOMPARE(::qtKeyToVk(qtKey, Qt::KeyboardModifiers(modifiers)), code);
}

// The rows cover a native code that is taken over, one that gives way to the game's own code, and
// one that is unusable so that the Qt key decides. A change to that order of precedence shows up
// here and not in qtKeyToVk().
void tst_KeyCodes::qtKeyToVkWithNativeKey_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    // Has to stay the type that the test fetches and NativeRow stores, or the row and the fetch no
    // longer match.
    QTest::addColumn<quint32>("nativeVirtualKey");
    QTest::addColumn<int>("code");

    for (const NativeRow &row : nativeKeys) {
        QTest::newRow(row.name) << row.qtKey << row.modifiers << row.nativeVirtualKey << row.code;
    }
}

void tst_KeyCodes::qtKeyToVkWithNativeKey()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(quint32, nativeVirtualKey);
    QFETCH(int, code);

    // The third argument is what sets this call apart from the one in qtKeyToVk(). With it, "*"
    // marked as keypad gives OEM_5 when Windows says so, where the two-argument form gives
    // MULTIPLY.
    QCOMPARE(::qtKeyToVk(qtKey, Qt::KeyboardModifiers(modifiers), nativeVirtualKey), code);
}

// Each code a capture stores reads back as its key's legend, so the player
// sees the key pressed.
void tst_KeyCodes::capturedKeysShowTheirLegend_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("label");

    // The conversion must not pass the character's own value through: "!" is 33, which keyName()
    // calls "Page UP". The right path is Qt::Key_Exclam to OEM_8 = 223, and 223 to "!".
    QTest::newRow("!") << int(Qt::Key_Exclam) << QStringLiteral("!");
    // A shifted character shows the unshifted legend of its key, because both characters share
    // code 223.
    QTest::newRow("§ shows its key, !") << int(Qt::Key_section) << QStringLiteral("!");
    // "$" goes by way of OEM_1 = 186. Its own character value, 36, would read "Home".
    QTest::newRow("$") << int(Qt::Key_Dollar) << QStringLiteral("$");
    QTest::newRow(")") << int(Qt::Key_ParenRight) << QStringLiteral(")");
    QTest::newRow("=") << int(Qt::Key_Equal) << QStringLiteral("=");
    QTest::newRow("ù") << int(Qt::Key_Ugrave) << QString::fromUtf8("ù");
    QTest::newRow("<") << int(Qt::Key_Less) << QStringLiteral("<");
    QTest::newRow("²") << int(Qt::Key_twosuperior) << QString::fromUtf8("²");
    QTest::newRow("dead ^") << int(Qt::Key_Dead_Circumflex) << QStringLiteral("^");
    // The key gives OEM_PERIOD = 190, not 59. Both codes read ";", so this row checks the label
    // and the frenchKeys row checks the code.
    QTest::newRow(";") << int(Qt::Key_Semicolon) << QStringLiteral(";");
    // The key converts to SNAPSHOT = 44. The neighbouring name "Imprimer" belongs to 42, a
    // different code.
    QTest::newRow("Print Screen") << int(Qt::Key_Print) << QStringLiteral("Print Scr");
    QTest::newRow("F13") << int(Qt::Key_F13) << QStringLiteral("F13");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << QStringLiteral("Win apps");
}

void tst_KeyCodes::capturedKeysShowTheirLegend()
{
    QFETCH(int, qtKey);
    QFETCH(QString, label);

    // No modifiers are passed, even for "§", which needs Shift on the keyboard, so that character
    // must convert without the flag as well. The cast is there because the conversion returns an
    // int and the codes that keyName() is tested with are unsigned. A key without a code would
    // arrive as 0 and read as a single NUL character, failing the comparison.
    QCOMPARE(::keyName(unsigned(::qtKeyToVk(qtKey, Qt::NoModifier))), label);
}

// The input is a Qt button flag and the output a virtual-key code. The two agree for left, right
// and middle (1, 2 and 4) and part after that: the extra buttons are flags 8 and 16 but codes 5
// and 6.
void tst_KeyCodes::mouseButtonToVk_data()
{
    QTest::addColumn<unsigned int>("button");
    QTest::addColumn<int>("code");

    QTest::newRow("left") << unsigned(Qt::LeftButton) << 1;
    QTest::newRow("right") << unsigned(Qt::RightButton) << 2;
    QTest::newRow("middle") << unsigned(Qt::MiddleButton) << 4;
    QTest::newRow("extra 1") << unsigned(Qt::XButton1) << 5;
    QTest::newRow("extra 2") << unsigned(Qt::XButton2) << 6;
    // Whatever is not one of the first four buttons gives 6, and that includes no button at all.
    // Unlike the key conversion, this one does not use 0 for "nothing".
    QTest::newRow("no button") << unsigned(Qt::NoButton) << 6;
    QTest::newRow("extra 3") << unsigned(Qt::ExtraButton3) << 6;
    QTest::newRow("extra 24") << unsigned(Qt::ExtraButton24) << 6;
    // The flags combine to 1 | 2 = 3, which matches no single button and so gives 6. The value
    // must be compared whole, since testing single bits would find the left button and give 1.
    QTest::newRow("left and right together") << unsigned(Qt::LeftButton | Qt::RightButton) << 6;
}

void tst_KeyCodes::mouseButtonToVk()
{
    QFETCH(unsigned int, button);
    QFETCH(int, code);

    QCOMPARE(::mouseButtonToVk(button), code);
}

// Starts the tests with a QCoreApplication and no GUI, which is enough because the functions take
// plain values and no window or key event is created. The include below brings in the moc output,
// needed here because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_KeyCodes)
#include "tst_keycodes.moc"
