/*
 * Scans the constant button table by code, so a returned pointer never dangles.
 */
#include "mouse.h"

namespace Mouse {

const Button *findButton(int code)
{
    for (const Button &button : buttons) {
        if (button.code == code)
            return &button;
    }
    return nullptr;
}

} // namespace Mouse
