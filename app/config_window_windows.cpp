// The window's side of a key capture that only Windows needs. Windows keeps
// some key presses from the toolkit: a dead key's, whose accent waits for the
// next key (Wine's X11 driver, which leaves dead keys to the X input method,
// sends no press at all), and Print Screen's, which the system takes. Their
// releases then come without a press, and the toolkit drops them; a capture
// takes them here.

#include "config_window.h"

#include <windows.h>

#include "keys/keycodes.h"

namespace {

// Keys whose releases the toolkit sends even without their presses.
bool isModifier(WPARAM key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN
        || key == VK_RWIN;
}

} // namespace

bool ConfigWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    const auto *msg = static_cast<const MSG *>(message);
    if (eventType == "windows_generic_MSG") {
        switch (msg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // The toolkit drops a press that an accent follows, as this does.
            MSG next;
            if (!PeekMessageW(&next, msg->hwnd, 0, 0, PM_NOREMOVE) || next.message != WM_DEADCHAR)
                pressedKeys.insert(msg->wParam);
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (!pressedKeys.remove(msg->wParam) && captureActive && !isModifier(msg->wParam)) {
                captureActive = false;
                captureCode = qtKeyToVk(0, Qt::NoModifier, quint32(msg->wParam));
            }
            break;
        default:
            break;
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}
