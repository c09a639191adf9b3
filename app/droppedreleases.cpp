#include "droppedreleases.h"

#include <windows.h>

namespace {

// Keys whose releases the toolkit sends even without their presses.
bool isModifier(WPARAM key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN
        || key == VK_RWIN;
}

} // namespace

bool DroppedReleases::isDropped(const MSG &message)
{
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // The toolkit drops a press that an accent follows, as this does.
        MSG next;
        if (!PeekMessageW(&next, message.hwnd, 0, 0, PM_NOREMOVE) || next.message != WM_DEADCHAR)
            pressedKeys.insert(message.wParam);
        return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return !pressedKeys.remove(message.wParam) && !isModifier(message.wParam);
    default:
        return false;
    }
}
