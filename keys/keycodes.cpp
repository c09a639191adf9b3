#include "keycodes.h"

#include <cstddef>

#include <Qt>

#include "frenchkeyboard.h"

namespace {

struct KeyLabel
{
    unsigned int code;
    const char *label;
};

// Codes with a name of their own.
constexpr KeyLabel keyLabels[] = {
    { 1, "Clic G" },     { 2, "Clic D" },     { 3, "Cancel" },     { 4, "Clic R" },
    { 5, "Clic X1" },    { 6, "Clic X2" },    { 8, "Back" },       { 9, "Tab" },
    { 12, "Clear" },     { 13, "Entrer" },    { 16, "Shift" },     { 17, "Ctrl" },
    { 18, "Alt" },       { 19, "Pause" },     { 20, "MAJ LK" },    { 21, "Inconnu" },
    { 23, "Inconnu" },   { 24, "Inconnu" },   { 25, "Inconnu" },   { 27, "Echape" },
    { 28, "Inconnu" },   { 29, "Inconnu" },   { 30, "Inconnu" },   { 31, "Inconnu" },
    { 32, "Espace" },    { 33, "Page UP" },   { 34, "Page Dn" },   { 35, "Fin" },
    { 36, "Home" },      { 37, "fleche G" },  { 38, "flech H" },   { 39, "fleche D" },
    { 40, "fleche B" },  { 41, "Inconnu" },   { 42, "Imprimer" },  { 43, "Inconnu" },
    { 44, "Print Scr" }, { 45, "Insert" },    { 46, "Suppr" },     { 47, "Aide" },
    { 91, "Win keft" },  { 92, "Win Right" }, { 93, "Win apps" },  { 95, "Sleep" },
    { 106, "*" },        { 107, "+" },        { 108, "sep" },      { 109, "-" },
    { 110, "Inconnu" },  { 111, "/" },        { 144, "num lock" }, { 145, "scroll" },
    { 160, "Shift G" },  { 161, "Shift D" },  { 162, "Ctrl G" },   { 163, "Ctrl D" },
    { 164, "Alt G" },    { 165, "Alt D" },
};

struct NumberedKeys
{
    unsigned int first;
    unsigned int last;
    const char *prefix;
    unsigned int firstNumber;
};

// Runs of codes named by a prefix and their number within the run.
constexpr NumberedKeys numberedKeys[] = {
    { 48, 57, "", 0 }, // the digit keys
    { 96, 105, "num ", 0 }, // the numeric keypad
    { 112, 135, "F", 1 }, // the function keys, F13 to F24 on some keyboards
};

struct KeyConversion
{
    int qtKey;
    int code;
};

// Keys with the same code whatever the layout. Shift+Tab reaches the
// toolkit as a key of its own, which is the Tab key to Windows.
constexpr KeyConversion keyConversions[] = {
    { Qt::Key_Escape, 27 },   { Qt::Key_Tab, 9 },          { Qt::Key_Backtab, 9 },
    { Qt::Key_Backspace, 8 }, { Qt::Key_Return, 13 },      { Qt::Key_Enter, 13 },
    { Qt::Key_Insert, 45 },   { Qt::Key_Delete, 46 },      { Qt::Key_Pause, 19 },
    { Qt::Key_Print, 44 },    { Qt::Key_Clear, 12 },       { Qt::Key_Home, 36 },
    { Qt::Key_End, 35 },      { Qt::Key_Left, 37 },        { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },    { Qt::Key_Down, 40 },        { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 }, { Qt::Key_Shift, 16 },       { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 164 },     { Qt::Key_AltGr, 165 },      { Qt::Key_CapsLock, 20 },
    { Qt::Key_NumLock, 144 }, { Qt::Key_ScrollLock, 145 }, { Qt::Key_Space, 32 },
};

// Keys that only Windows tells apart: elsewhere the toolkit reports both
// Windows keys as Meta, which is taken as the left one.
constexpr KeyConversion systemKeyConversions[] = {
    { Qt::Key_Meta, 91 },
    { Qt::Key_Super_L, 91 },
    { Qt::Key_Super_R, 92 },
    { Qt::Key_Menu, 93 },
};

// The keypad's separator, which no key of the French keypad types.
constexpr KeyConversion keypadConversions[] = {
    { Qt::Key_Comma, 108 },
};

struct KeyRunConversion
{
    int firstQtKey;
    int lastQtKey;
    int firstCode;
};

constexpr KeyRunConversion functionKeys = { Qt::Key_F1, Qt::Key_F12, 112 };
// Only some keyboards have them.
constexpr KeyRunConversion moreFunctionKeys = { Qt::Key_F13, Qt::Key_F24, 124 };

struct DeadKeyAccent
{
    int qtKey;
    char32_t accent;
};

// A dead key counts as typing its accent, as the keyboard's legends do.
constexpr DeadKeyAccent deadKeyAccents[] = {
    { Qt::Key_Dead_Grave, U'`' },          { Qt::Key_Dead_Acute, U'\u00b4' },
    { Qt::Key_Dead_Circumflex, U'^' },     { Qt::Key_Dead_Tilde, U'~' },
    { Qt::Key_Dead_Macron, U'\u00af' },    { Qt::Key_Dead_Breve, U'\u02d8' },
    { Qt::Key_Dead_Abovedot, U'\u02d9' },  { Qt::Key_Dead_Diaeresis, U'\u00a8' },
    { Qt::Key_Dead_Abovering, U'\u02da' }, { Qt::Key_Dead_Doubleacute, U'\u02dd' },
    { Qt::Key_Dead_Caron, U'\u02c7' },     { Qt::Key_Dead_Cedilla, U'\u00b8' },
    { Qt::Key_Dead_Ogonek, U'\u02db' },
};

// The toolkit's keys below this value are the Unicode characters they type.
constexpr int firstSpecialQtKey = 0x01000000;

struct ButtonConversion
{
    unsigned int button;
    int code;
};

constexpr ButtonConversion buttonConversions[] = {
    { Qt::LeftButton, 1 }, { Qt::RightButton, 2 }, { Qt::MiddleButton, 4 },
    { Qt::XButton1, 5 },   { Qt::XButton2, 6 },
};

constexpr int otherMouseButton = 6;

template<std::size_t size> int findConversion(const KeyConversion (&table)[size], int qtKey)
{
    for (const KeyConversion &row : table) {
        if (row.qtKey == qtKey)
            return row.code;
    }
    return 0;
}

int convertRun(const KeyRunConversion &run, int qtKey)
{
    return qtKey >= run.firstQtKey && qtKey <= run.lastQtKey
        ? run.firstCode + (qtKey - run.firstQtKey)
        : 0;
}

// What the released key types, 0 for a key that types nothing.
char32_t typedCharacter(int qtKey)
{
    for (const DeadKeyAccent &row : deadKeyAccents) {
        if (row.qtKey == qtKey)
            return row.accent;
    }
    return qtKey > 0 && qtKey < firstSpecialQtKey ? char32_t(qtKey) : 0;
}

} // namespace

QString keyName(unsigned int code)
{
    for (const KeyLabel &row : keyLabels) {
        if (row.code == code)
            return QString::fromLatin1(row.label);
    }
    for (const NumberedKeys &run : numberedKeys) {
        if (code >= run.first && code <= run.last)
            return QLatin1String(run.prefix) + QString::number(code - run.first + run.firstNumber);
    }
    // The French keyboard's punctuation keys show the character printed on
    // them; other codes the Latin-1 character of their low byte.
    const QString printed = FrenchKeyboard::characterOfCode(int(code));
    if (!printed.isEmpty())
        return printed;
    return QString(QChar(char16_t(code & 0xff)));
}

int qtKeyToVk(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey)
{
    if (const int code = findConversion(keyConversions, qtKey))
        return code;
    if (const int code = convertRun(functionKeys, qtKey))
        return code;
    // Windows knows the key whatever the layout; 255 is its "no key".
    if (nativeVirtualKey > 0 && nativeVirtualKey < 255)
        return int(nativeVirtualKey);

    if (const int code = findConversion(systemKeyConversions, qtKey))
        return code;
    if (const int code = convertRun(moreFunctionKeys, qtKey))
        return code;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        if (const int code = findConversion(keypadConversions, qtKey))
            return code;
    }
    // The toolkit reports AltGr held as the group switch.
    const char32_t character = typedCharacter(qtKey);
    return character ? FrenchKeyboard::codeOfCharacter(character, keypad,
                                                       modifiers.testFlag(Qt::GroupSwitchModifier))
                     : 0;
}

int mouseButtonToVk(unsigned int button)
{
    for (const ButtonConversion &row : buttonConversions) {
        if (row.button == button)
            return row.code;
    }
    return otherMouseButton;
}
