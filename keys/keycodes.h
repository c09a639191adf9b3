#pragma once

#include <QString>
#include <Qt>

// Key codes are Windows virtual-key codes, the numbers the game stores for
// its bindings; keyboard keys and mouse buttons (1 to 6) share them.

// Whether the game reads the code: 1 to 255.
constexpr bool isGameKey(int code)
{
    return code >= 1 && code <= 255;
}

// The short label shown on a key button for a code; never empty.
QString keyName(unsigned int code);

// The key code of a released key, as Windows gives it to the game with a
// French layout: from the toolkit's key code, the modifiers of its event
// (which tell the numeric keypad's keys apart) and the virtual-key code
// that Windows gave with the event (0 where the system gave none, as every
// other system does). 0 where the key has no code the game can read.
int qtKeyToVk(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);

// The key code of a pressed mouse button, from the toolkit's button.
int mouseButtonToVk(unsigned int button);
