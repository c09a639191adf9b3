#pragma once

#include <memory>

#include <QString>

class BareCopy;
class ConfigWindow;
class QWidget;

// The start to the first paint, the window's against a bare copy of its
// widgets, each measured alone in a process of its own, or both in turns in
// one. Before either side is measured, the process pays what any first
// window of the toolkit pays once (the font database, the style, the
// platform's first window): both sides start from the same state.
namespace FirstPaint {

enum class Side { Window, Bare };

// The window built, shown and painted once, in the working directory's game
// folder; a function of its own, so that callgrind can count it alone
// (--toggle-collect='*paintedWindow*').
std::unique_ptr<ConfigWindow> paintedWindow();
// The bare copy made, shown and painted once; the same for callgrind
// (--toggle-collect='*paintedBareCopy*').
std::unique_ptr<QWidget> paintedBareCopy(const BareCopy &copy);

// The bare copy of the window built on the demo folder, unshown.
BareCopy readBareCopy(const QString &demoFolder);

// What both sides do first: one widget of each kind a bare copy holds,
// shown and painted.
void warmUp();

// In a process that has shown nothing yet: reads the bare copy for the bare
// side (which so runs with the window's one-off costs paid, the window not),
// warms up, then shows the side once, the window in the game folder.
// Returns the milliseconds from the start of its construction to its first
// paint, or -1.
double measureOnce(Side side, const QString &gameFolder, const QString &demoFolder);

// The option that makes this program measure one side once and print the
// milliseconds: OPTION window|bare GAME-FOLDER DEMO-FOLDER.
inline constexpr char childOption[] = "--first-paint";
// Runs that child mode from the arguments after childOption; the exit code.
int runChild(const char *side, const char *gameFolder, const char *demoFolder);

// Starts this program again, the given number of times per side, the sides
// taking turns, and prints each side's median, the ratio of the window's to
// the bare copy's with its spread, and whether it is at or under 1.0 within
// that spread. False where a child failed.
bool compare(const char *name, const QString &gameFolder, const QString &demoFolder,
             int repetitions);

// In this process, after the same warm-up: the window and the bare copy
// built, shown and painted in turns, one more time each than the given
// number, the first left out, and the same print as compare(). False where
// the window holds a widget kind that cannot be copied.
bool compareWarm(const char *name, const QString &gameFolder, const QString &demoFolder,
                 int repetitions);

} // namespace FirstPaint
