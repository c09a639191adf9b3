#pragma once

#include <QRect>
#include <QStringList>

class QProcess;
class QWidget;

// Input through the X server: xdotool sends real XTEST events, which reach
// the window exactly as a player's keyboard and mouse would.
namespace XDoTool {

// Runs xdotool with the commands and waits for it; false when it fails.
bool run(const QStringList &commands);

// Starts xdotool without waiting, for input that has to arrive while the
// window is busy in a nested event loop.
void start(QProcess &process, const QStringList &commands);

// Waits for the xdotool of start() to end; false when it failed.
bool finish(QProcess &process);

// The commands that move the pointer over the middle of the area, in the
// widget's coordinates (the whole widget when the area is empty).
QStringList pointAt(const QWidget *widget, const QRect &area = QRect());

// The commands that press and release the key that types the X key symbol
// without Shift; empty where no key does. By a symbol's name xdotool takes
// the first key that has it on any level: on a French keyboard "dollar"
// would be Shift, AltGr and the "4" key, whose release is the apostrophe's.
QStringList key(quint32 keysym);

// The commands that click the mouse button (1 left, 2 middle, 3 right) over
// the middle of the area.
QStringList click(const QWidget *widget, int button = 1, const QRect &area = QRect());

} // namespace XDoTool
