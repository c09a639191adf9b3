#include "keycodes.h"

#include <cstddef>

#include <Qt>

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
    { 112, 123, "F", 1 }, // the function keys
};

struct KeyConversion
{
    int qtKey;
    int code;
};

// Toolkit keys whose code differs from the Windows one. The last rows map
// the unshifted top row of a French keyboard to the digit on each key.
constexpr KeyConversion keyConversions[] = {
    { Qt::Key_Escape, 27 },     { Qt::Key_Tab, 9 },          { Qt::Key_Backtab, 8 },
    { Qt::Key_Backspace, 8 },   { Qt::Key_Return, 13 },      { Qt::Key_Enter, 13 },
    { Qt::Key_Insert, 45 },     { Qt::Key_Delete, 46 },      { Qt::Key_Pause, 19 },
    { Qt::Key_Print, 42 },      { Qt::Key_Clear, 12 },       { Qt::Key_Home, 36 },
    { Qt::Key_End, 35 },        { Qt::Key_Left, 37 },        { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },      { Qt::Key_Down, 40 },        { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },   { Qt::Key_Shift, 16 },       { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 164 },       { Qt::Key_AltGr, 165 },      { Qt::Key_CapsLock, 20 },
    { Qt::Key_NumLock, 144 },   { Qt::Key_ScrollLock, 145 }, { Qt::Key_Asterisk, 106 },
    { Qt::Key_Plus, 107 },      { Qt::Key_Comma, 108 },      { Qt::Key_Period, 110 },
    { Qt::Key_Slash, 111 },     { Qt::Key_Agrave, 48 },      { Qt::Key_Ampersand, 49 },
    { Qt::Key_Eacute, 50 },     { Qt::Key_AsciiTilde, 50 },  { Qt::Key_QuoteDbl, 51 },
    { Qt::Key_Apostrophe, 52 }, { Qt::Key_ParenLeft, 53 },   { Qt::Key_Minus, 54 },
    { Qt::Key_Egrave, 55 },     { Qt::Key_QuoteLeft, 55 },   { Qt::Key_Underscore, 56 },
    { Qt::Key_Ccedilla, 57 },
};

// Keypad keys that the toolkit reports as keys of the main block with the
// keypad modifier: the top row's "-" is the French "6" key.
constexpr KeyConversion keypadConversions[] = {
    { Qt::Key_Minus, 109 },
};

struct KeyRunConversion
{
    int firstQtKey;
    int lastQtKey;
    int firstCode;
};

// Runs of toolkit keys that map to a run of codes. Digits come from the
// keypad, or from the top row with Shift, so they take the keypad codes.
constexpr KeyRunConversion keyRunConversions[] = {
    { Qt::Key_F1, Qt::Key_F12, 112 },
    { Qt::Key_0, Qt::Key_9, 96 },
};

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

template<std::size_t size>
const KeyConversion *findConversion(const KeyConversion (&table)[size], int qtKey)
{
    for (const KeyConversion &row : table) {
        if (row.qtKey == qtKey)
            return &row;
    }
    return nullptr;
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
    // Unnamed codes show as the Latin-1 character of their low byte.
    return QString(QChar(char16_t(code & 0xff)));
}

int qtKeyToVk(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const KeyConversion *row = findConversion(keypadConversions, qtKey))
            return row->code;
    }
    if (const KeyConversion *row = findConversion(keyConversions, qtKey))
        return row->code;
    for (const KeyRunConversion &run : keyRunConversions) {
        if (qtKey >= run.firstQtKey && qtKey <= run.lastQtKey)
            return run.firstCode + (qtKey - run.firstQtKey);
    }
    return qtKey;
}

int mouseButtonToVk(unsigned int button)
{
    for (const ButtonConversion &row : buttonConversions) {
        if (row.button == button)
            return row.code;
    }
    return otherMouseButton;
}
