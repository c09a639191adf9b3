#include "keycodes.h"

#include <Qt>

#include "frenchkeyboard.h"
#include "mouse.h"

namespace {

// When the toolkit's key gives a code of the table below.
enum class Given {
    Never, // no key of the toolkit's gives the code
    Always, // the code whatever the layout
    WithoutWindows, // only Windows tells these keys apart: where it gave no code
    OnKeypad, // on the numeric keypad only
};

struct NamedKey
{
    unsigned int code;
    const char *label;
    Given given = Given::Never;
    int qtKey = 0;
    int otherQtKey = 0;
};

// The keys that type no character, each with its name and the toolkit's keys
// that give it. Shift+Tab reaches the toolkit as a key of its own, which is
// the Tab key to Windows; elsewhere the toolkit reports both Windows keys as
// Meta, which is taken as the left one. The keypad's separator is a key that
// no key of the French keypad types.
constexpr NamedKey namedKeys[] = {
    { 3, "Cancel" },
    { 8, "Back", Given::Always, Qt::Key_Backspace },
    { 9, "Tab", Given::Always, Qt::Key_Tab, Qt::Key_Backtab },
    { 12, "Clear", Given::Always, Qt::Key_Clear },
    { 13, "Entrer", Given::Always, Qt::Key_Return, Qt::Key_Enter },
    { 16, "Shift", Given::Always, Qt::Key_Shift },
    { 17, "Ctrl", Given::Always, Qt::Key_Control },
    { 18, "Alt" },
    { 19, "Pause", Given::Always, Qt::Key_Pause },
    { 20, "MAJ LK", Given::Always, Qt::Key_CapsLock },
    { 21, "Inconnu" },
    { 23, "Inconnu" },
    { 24, "Inconnu" },
    { 25, "Inconnu" },
    { 27, "Echape", Given::Always, Qt::Key_Escape },
    { 28, "Inconnu" },
    { 29, "Inconnu" },
    { 30, "Inconnu" },
    { 31, "Inconnu" },
    { 32, "Espace", Given::Always, Qt::Key_Space },
    { 33, "Page UP", Given::Always, Qt::Key_PageUp },
    { 34, "Page Dn", Given::Always, Qt::Key_PageDown },
    { 35, "Fin", Given::Always, Qt::Key_End },
    { 36, "Home", Given::Always, Qt::Key_Home },
    { 37, "fleche G", Given::Always, Qt::Key_Left },
    { 38, "flech H", Given::Always, Qt::Key_Up },
    { 39, "fleche D", Given::Always, Qt::Key_Right },
    { 40, "fleche B", Given::Always, Qt::Key_Down },
    { 41, "Inconnu" },
    { 42, "Imprimer" },
    { 43, "Inconnu" },
    { 44, "Print Scr", Given::Always, Qt::Key_Print },
    { 45, "Insert", Given::Always, Qt::Key_Insert },
    { 46, "Suppr", Given::Always, Qt::Key_Delete },
    { 47, "Aide" },
    { 91, "Win keft", Given::WithoutWindows, Qt::Key_Meta, Qt::Key_Super_L },
    { 92, "Win Right", Given::WithoutWindows, Qt::Key_Super_R },
    { 93, "Win apps", Given::WithoutWindows, Qt::Key_Menu },
    { 95, "Sleep" },
    { 106, "*" },
    { 107, "+" },
    { 108, "sep", Given::OnKeypad, Qt::Key_Comma },
    { 109, "-" },
    { 110, "Inconnu" },
    { 111, "/" },
    { 144, "num lock", Given::Always, Qt::Key_NumLock },
    { 145, "scroll", Given::Always, Qt::Key_ScrollLock },
    { 160, "Shift G" },
    { 161, "Shift D" },
    { 162, "Ctrl G" },
    { 163, "Ctrl D" },
    { 164, "Alt G", Given::Always, Qt::Key_Alt },
    { 165, "Alt D", Given::Always, Qt::Key_AltGr },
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

// A button the mouse table lacks counts as its last extra button.
constexpr int otherMouseButton = 6;

// The code of a named key that the toolkit's key gives in that way, or 0.
int namedKeyCode(int qtKey, Given given)
{
    if (qtKey == 0)
        return 0; // no key: the rows that name one toolkit key only hold 0 beside it
    for (const NamedKey &row : namedKeys) {
        if (row.given == given && (row.qtKey == qtKey || row.otherQtKey == qtKey))
            return int(row.code);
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
    if (const Mouse::Button *button = Mouse::findButton(int(code)))
        return QString::fromLatin1(button->label);
    for (const NamedKey &row : namedKeys) {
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
    if (const int code = namedKeyCode(qtKey, Given::Always))
        return code;
    if (const int code = convertRun(functionKeys, qtKey))
        return code;
    // Windows knows the key whatever the layout; 255 is its "no key".
    if (nativeVirtualKey > 0 && nativeVirtualKey < 255)
        return int(nativeVirtualKey);

    if (const int code = namedKeyCode(qtKey, Given::WithoutWindows))
        return code;
    if (const int code = convertRun(moreFunctionKeys, qtKey))
        return code;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        if (const int code = namedKeyCode(qtKey, Given::OnKeypad))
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
    for (const Mouse::Button &row : Mouse::buttons) {
        if (unsigned(row.qtButton) == button)
            return row.code;
    }
    return otherMouseButton;
}
