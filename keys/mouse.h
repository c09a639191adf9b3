#pragma once

#include <iterator>

#include <Qt>

// The five buttons of a mouse: the key codes the game stores for them, the
// toolkit's buttons that give them, their names and their place on a drawing
// of the mouse seen from above: the side buttons on its left flank, under the
// thumb of a right hand. Each button is written here once.
namespace Mouse {

struct Button
{
    int code; // Windows virtual-key code
    Qt::MouseButton qtButton;
    const char *label; // the key button's name of the code
    const char *legend; // UTF-8, the short name drawn on the button
    const char *name; // UTF-8, the button's full name
    // In key units, from the top left corner of the drawing.
    float x;
    float y;
    float width;
    float height;
};

inline constexpr Button buttons[] = {
    { 1, Qt::LeftButton, "Clic G", "Gauche", "Bouton gauche", 0.0f, 1.5f, 1.5f, 2.25f },
    { 4, Qt::MiddleButton, "Clic R", "Milieu", "Bouton du milieu", 1.5f, 1.5f, 1.0f, 1.5f },
    { 2, Qt::RightButton, "Clic D", "Droit", "Bouton droit", 2.5f, 1.5f, 1.5f, 2.25f },
    { 6, Qt::XButton2, "Clic X2", "X2", "Bouton X2 (avant)", 0.0f, 4.0f, 1.25f, 1.0f },
    { 5, Qt::XButton1, "Clic X1", "X1", "Bouton X1 (arrière)", 0.0f, 5.0f, 1.25f, 1.0f },
};

inline constexpr int ButtonCount = int(std::size(buttons));

// The body under the buttons, and the drawing's size, in key units; the
// body's top is the keyboard's main block's.
constexpr float bodyX = 0.0f;
constexpr float bodyY = 1.5f;
constexpr float bodyWidth = 4.0f;
constexpr float bodyHeight = 5.0f;
constexpr float width = 4.0f;
constexpr float height = 6.5f;

// The button that gives the code, or nullptr where none does.
const Button *findButton(int code);

} // namespace Mouse
