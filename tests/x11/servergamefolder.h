#pragma once

#include <QGuiApplication>

#include "tests/gamefoldertest.h"
#include "tests/helperchecks.h"

// The set-up of a test program on the private X server: the program runs on
// Qt's xcb platform, in the game folder its fixture made for all of its
// tests (GameFolderTest, for the whole program). False where either is
// missing.
inline bool startOnTheServer(const GameFolder &folder)
{
    HELPER_COMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    HELPER_VERIFY(folder.isValid());
    return true;
}
