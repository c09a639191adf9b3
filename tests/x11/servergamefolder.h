#pragma once

#include <memory>

#include <QGuiApplication>

#include "tests/helperchecks.h"
#include "tests/windowtest.h"

// The set-up of a test program on the private X server: the program runs on
// Qt's xcb platform, in a game folder of its own, with the settings file
// given or none, for all of its tests. False where either is missing.
inline bool startOnTheServer(std::unique_ptr<GameFolder> &folder, const QByteArray &settings = {})
{
    HELPER_COMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    folder = std::make_unique<GameFolder>(settings);
    HELPER_VERIFY(folder->isValid());
    return true;
}
