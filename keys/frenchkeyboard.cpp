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
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

int codeOfCharacter(char32_t character, bool keypad)
{
    const QString wanted = QString::fromUcs4(&character, 1);
    for (const Key &key : keys) {
        if ((key.block == Block::Keypad) != keypad)
            continue;
        if (types(key.legend, wanted) || types(key.shifted, wanted) || types(key.altGr, wanted))
            return key.code;
    }
    return 0;
}

} // namespace FrenchKeyboard
