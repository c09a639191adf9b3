// The window's side of a key capture that only Windows needs: the releases
// of keys whose presses Windows keeps from the toolkit, which the toolkit
// drops (see DroppedReleases), end a capture.

#include "config_window.h"

#include <windows.h>

#include "keys/keycodes.h"

bool ConfigWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    const auto *msg = static_cast<const MSG *>(message);
    if (eventType == "windows_generic_MSG" && droppedReleases.isDropped(*msg) && captureActive) {
        captureActive = false;
        captureCode = qtKeyToVk(0, Qt::NoModifier, quint32(msg->wParam));
    }
    return QWidget::nativeEvent(eventType, message, result);
}
