#pragma once

#include <QString>
#include <Qt>

// Key codes are Windows virtual-key codes, the numbers the game stores for
// its bindings; keyboard keys and mouse buttons (1 to 6) share them.

// The short label shown on a key button for a code; never empty.
QString keyName(unsigned int code);

// The key code of a released key, from the toolkit's key code and the
// modifiers of its event, which tell the numeric keypad's keys apart.
int qtKeyToVk(int qtKey, Qt::KeyboardModifiers modifiers);

// The key code of a pressed mouse button, from the toolkit's button.
int mouseButtonToVk(unsigned int button);
