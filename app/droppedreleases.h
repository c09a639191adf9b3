#pragma once

#include <QSet>
#include <QtGlobal>

struct tagMSG;

// Windows only. Windows keeps some key presses from the toolkit: a dead
// key's, whose accent waits for the next key (Wine's X11 driver, which leaves
// dead keys to the X input method, sends no press at all), and Print
// Screen's, which the system takes. Their releases then come without a
// press, and the toolkit drops them; this tells them from the others by the
// presses the toolkit was given.
class DroppedReleases
{
public:
    // Whether the message is the release of a key the toolkit drops.
    bool isDropped(const tagMSG &message);

private:
    QSet<quintptr> pressedKeys; // the virtual-key codes whose presses the toolkit was given
};
