#pragma once

#include <iterator>

#include <QString>

// The French (France) AZERTY layout on an ISO 105-key keyboard, as Windows
// sees it: each key with the legends printed on it, the Windows virtual-key
// code the system gives for it whatever character it types, and its place
// on the board. The key codes of the characters, the names of the
// punctuation keys and the keyboard map read this one table; the names of
// the keys that type no character, and the toolkit's keys that give them,
// are the key codes' own table (keycodes.cpp), and the legends here are what
// is printed on the keys.
namespace FrenchKeyboard {

enum class Block { Function, Main, Navigation, Keypad };

enum class Shape {
    Rectangle,
    // The ISO Entrée: the full width on its upper row, only its right-hand
    // 1.25 units on the row below.
    IsoEnter,
};

struct Key
{
    int code; // Windows virtual-key code
    // UTF-8. For a key that types characters: the one it types without
    // Shift, with Shift and with AltGr ("" where it types none); a dead key
    // counts as typing its accent. Other keys have their printed name in
    // legend only.
    const char *legend;
    const char *shifted;
    const char *altGr;
    Block block;
    // In key units (a letter key is 1 by 1), from the top left corner of
    // the board: the function row is at the top, the five rows of the main
    // block below it after a gap of half a key.
    float x;
    float y;
    float width;
    float height;
    Shape shape;
};

// Top to bottom and left to right: the function row with the three keys
// above the navigation block, rows E to A of the main block, the navigation
// block, the numeric keypad.
inline constexpr Key keys[] = {
    { 27, "Échap", "", "", Block::Function, 0.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 112, "F1", "", "", Block::Function, 2.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 113, "F2", "", "", Block::Function, 3.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 114, "F3", "", "", Block::Function, 4.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 115, "F4", "", "", Block::Function, 5.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 116, "F5", "", "", Block::Function, 6.5f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 117, "F6", "", "", Block::Function, 7.5f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 118, "F7", "", "", Block::Function, 8.5f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 119, "F8", "", "", Block::Function, 9.5f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 120, "F9", "", "", Block::Function, 11.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 121, "F10", "", "", Block::Function, 12.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 122, "F11", "", "", Block::Function, 13.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 123, "F12", "", "", Block::Function, 14.0f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 44, "Impr. écran", "", "", Block::Navigation, 15.25f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 145, "Arrêt défil", "", "", Block::Navigation, 16.25f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 19, "Pause", "", "", Block::Navigation, 17.25f, 0.0f, 1.0f, 1.0f, Shape::Rectangle },
    { 222, "²", "", "", Block::Main, 0.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 49, "&", "1", "", Block::Main, 1.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 50, "é", "2", "~", Block::Main, 2.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 51, "\"", "3", "#", Block::Main, 3.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 52, "'", "4", "{", Block::Main, 4.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 53, "(", "5", "[", Block::Main, 5.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 54, "-", "6", "|", Block::Main, 6.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 55, "è", "7", "`", Block::Main, 7.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 56, "_", "8", "\\", Block::Main, 8.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 57, "ç", "9", "^", Block::Main, 9.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 48, "à", "0", "@", Block::Main, 10.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 219, ")", "°", "]", Block::Main, 11.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 187, "=", "+", "}", Block::Main, 12.0f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 8, "Retour arrière", "", "", Block::Main, 13.0f, 1.5f, 2.0f, 1.0f, Shape::Rectangle },
    { 9, "Tab", "", "", Block::Main, 0.0f, 2.5f, 1.5f, 1.0f, Shape::Rectangle },
    { 65, "A", "", "", Block::Main, 1.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 90, "Z", "", "", Block::Main, 2.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 69, "E", "", "€", Block::Main, 3.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 82, "R", "", "", Block::Main, 4.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 84, "T", "", "", Block::Main, 5.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 89, "Y", "", "", Block::Main, 6.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 85, "U", "", "", Block::Main, 7.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 73, "I", "", "", Block::Main, 8.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 79, "O", "", "", Block::Main, 9.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 80, "P", "", "", Block::Main, 10.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 221, "^", "¨", "", Block::Main, 11.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 186, "$", "£", "¤", Block::Main, 12.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 13, "Entrée", "", "", Block::Main, 13.5f, 2.5f, 1.5f, 2.0f, Shape::IsoEnter },
    { 20, "Verr. Maj", "", "", Block::Main, 0.0f, 3.5f, 1.75f, 1.0f, Shape::Rectangle },
    { 81, "Q", "", "", Block::Main, 1.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 83, "S", "", "", Block::Main, 2.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 68, "D", "", "", Block::Main, 3.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 70, "F", "", "", Block::Main, 4.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 71, "G", "", "", Block::Main, 5.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 72, "H", "", "", Block::Main, 6.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 74, "J", "", "", Block::Main, 7.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 75, "K", "", "", Block::Main, 8.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 76, "L", "", "", Block::Main, 9.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 77, "M", "", "", Block::Main, 10.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 192, "ù", "%", "", Block::Main, 11.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 220, "*", "µ", "", Block::Main, 12.75f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 16, "Maj", "", "", Block::Main, 0.0f, 4.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 226, "<", ">", "", Block::Main, 1.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 87, "W", "", "", Block::Main, 2.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 88, "X", "", "", Block::Main, 3.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 67, "C", "", "", Block::Main, 4.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 86, "V", "", "", Block::Main, 5.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 66, "B", "", "", Block::Main, 6.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 78, "N", "", "", Block::Main, 7.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 188, ",", "?", "", Block::Main, 8.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 190, ";", ".", "", Block::Main, 9.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 191, ":", "/", "", Block::Main, 10.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 223, "!", "§", "", Block::Main, 11.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 16, "Maj", "", "", Block::Main, 12.25f, 4.5f, 2.75f, 1.0f, Shape::Rectangle },
    { 17, "Ctrl", "", "", Block::Main, 0.0f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 91, "Windows", "", "", Block::Main, 1.25f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 164, "Alt", "", "", Block::Main, 2.5f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 32, "Espace", "", "", Block::Main, 3.75f, 5.5f, 6.25f, 1.0f, Shape::Rectangle },
    { 165, "Alt Gr", "", "", Block::Main, 10.0f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 92, "Windows", "", "", Block::Main, 11.25f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 93, "Menu", "", "", Block::Main, 12.5f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 17, "Ctrl", "", "", Block::Main, 13.75f, 5.5f, 1.25f, 1.0f, Shape::Rectangle },
    { 45, "Inser", "", "", Block::Navigation, 15.25f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 36, "Origine", "", "", Block::Navigation, 16.25f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 33, "Page préc.", "", "", Block::Navigation, 17.25f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 46, "Suppr", "", "", Block::Navigation, 15.25f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 35, "Fin", "", "", Block::Navigation, 16.25f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 34, "Page suiv.", "", "", Block::Navigation, 17.25f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 38, "↑", "", "", Block::Navigation, 16.25f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 37, "←", "", "", Block::Navigation, 15.25f, 5.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 40, "↓", "", "", Block::Navigation, 16.25f, 5.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 39, "→", "", "", Block::Navigation, 17.25f, 5.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 144, "Verr. Num", "", "", Block::Keypad, 18.5f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 111, "/", "", "", Block::Keypad, 19.5f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 106, "*", "", "", Block::Keypad, 20.5f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 109, "-", "", "", Block::Keypad, 21.5f, 1.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 103, "7", "", "", Block::Keypad, 18.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 104, "8", "", "", Block::Keypad, 19.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 105, "9", "", "", Block::Keypad, 20.5f, 2.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 107, "+", "", "", Block::Keypad, 21.5f, 2.5f, 1.0f, 2.0f, Shape::Rectangle },
    { 100, "4", "", "", Block::Keypad, 18.5f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 101, "5", "", "", Block::Keypad, 19.5f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 102, "6", "", "", Block::Keypad, 20.5f, 3.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 97, "1", "", "", Block::Keypad, 18.5f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 98, "2", "", "", Block::Keypad, 19.5f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 99, "3", "", "", Block::Keypad, 20.5f, 4.5f, 1.0f, 1.0f, Shape::Rectangle },
    { 13, "Entrée", "", "", Block::Keypad, 21.5f, 4.5f, 1.0f, 2.0f, Shape::Rectangle },
    { 96, "0", "", "", Block::Keypad, 18.5f, 5.5f, 2.0f, 1.0f, Shape::Rectangle },
    { 110, ".", "", "", Block::Keypad, 20.5f, 5.5f, 1.0f, 1.0f, Shape::Rectangle },
};

inline constexpr int KeyCount = int(std::size(keys));

// The board's size in key units.
constexpr float boardWidth = 22.5f;
constexpr float boardHeight = 6.5f;

// The first key that gives the code, or nullptr where no key of the board
// does (the mouse buttons, F13 to F24, codes of other layouts).
const Key *findKey(int code);

// The code of the key that types the character, unshifted, with Shift or
// with AltGr, letters in either case; on the numeric keypad when keypad is
// true, else on the other blocks. 0 where no such key types it. A key that
// types it without Shift comes first, then with Shift, then with AltGr; with
// altGr true, a key that types it with AltGr comes first. So "^" is the dead
// circumflex key, and the "9" key with AltGr.
int codeOfCharacter(char32_t character, bool keypad, bool altGr = false);

// The character that a key types without Shift, where it is one character
// printed on a key of the board for the code ("!" for 223, "A" for 65); an
// empty string where there is none.
QString characterOfCode(int code);

} // namespace FrenchKeyboard
