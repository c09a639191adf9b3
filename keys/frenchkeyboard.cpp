/*
 * Looks keys up by code or by legend, scanning the constant table from its start, so the earlier
 * entry wins among equal matches.
 */
#include "frenchkeyboard.h"

#include <QString>

namespace FrenchKeyboard {

namespace {

// Whether the text is that one character, letters compared in either case.
bool types(const char *text, const QString &character)
{
    const QString typed = QString::fromUtf8(text);
    return typed.size() == character.size() && typed.compare(character, Qt::CaseInsensitive) == 0;
}

} // namespace

const Key *findKey(int code)
{
    for (const Key &key : keys) {
        // Code 13 gives the main block's Entrée, listed before the keypad's.
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

int codeOfCharacter(char32_t character, bool keypad, bool altGr)
{
    const QString wanted = QString::fromUcs4(&character, 1);
    using Legend = const char *Key::*;
    const Legend plainFirst[] = { &Key::legend, &Key::shifted, &Key::altGr };
    const Legend altGrFirst[] = { &Key::altGr, &Key::legend, &Key::shifted };
    // The legend kind is the outer loop, so it outranks table order: by default "^" gives 221,
    // though 57, with "^" under AltGr, stands earlier.
    for (const Legend legend : altGr ? altGrFirst : plainFirst) {
        for (const Key &key : keys) {
            if ((key.block == Block::Keypad) == keypad && types(key.*legend, wanted))
                return key.code;
        }
    }
    return 0;
}

QString characterOfCode(int code)
{
    const Key *key = findKey(code);
    const QString legend = key ? QString::fromUtf8(key->legend) : QString();
    // A longer name such as "Tab" gives an empty string, as does a code without a key.
    return legend.size() == 1 ? legend : QString();
}

} // namespace FrenchKeyboard
