#pragma once

#include <QString>
#include <QVector>

#include "profiles/profileparts.h"
#include "settings/config.h"

Q_DECLARE_METATYPE(ProfileParts::Parts)

// Helpers shared by the profile tests.
namespace ProfileFixtures {

// A player's record in which every setting differs from its default, so
// that a part carried over or left behind shows.
inline Config playerRecord()
{
    Config config { QString() };
    config.setDebugMode(true);
    config.setGamma(3);
    config.setResolutionIndex(2);
    config.setColorDepth(16);
    config.setFpsLimit(75);
    config.setRefreshRate(85);
    config.setVsync(true);
    config.setFullscreen(true);
    QVector<int> keys = config.getKeys();
    keys[4] = 67; // "sauter" on C
    keys[0] = 38; // "avancer" on the up arrow
    config.setKeys(keys);
    config.setXmlServer(QStringLiteral("xml.lan"));
    config.setChatServer(QStringLiteral("tchat.lan"));
    config.setMouseSensitivity(97);
    config.setMusicOn(false);
    config.setCrosshair(3);
    config.setCrosshairSize(2);
    config.setZoomProgressive(true);
    config.setZoomPermanent(false);
    for (int c = 0; c < Config::WeaponClassCount; ++c)
        config.setWeapon(c, (c + 1) % 4);
    config.setSoundVolume(40);
    config.setMusicVolume(10);
    return config;
}

// Every set of parts, with its names as the row's.
inline void addEverySetOfParts()
{
    for (int bits = 1; bits <= int(ProfileParts::all()); ++bits) {
        const auto parts = ProfileParts::Parts(bits);
        QTest::newRow(qPrintable(ProfileParts::options(parts))) << parts;
    }
}

} // namespace ProfileFixtures
