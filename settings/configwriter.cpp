#include "configwriter.h"

#include "config.h"

namespace {

QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray joined(const int *values, int count)
{
    QByteArray line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += ',';
        line += QByteArray::number(values[i]);
    }
    return line;
}

// The game reads CR LF line ends, whatever platform wrote the file.
void section(QByteArray &out, const char *header, const QByteArray &values)
{
    out += header;
    out += "\r\n";
    out += values;
    out += "\r\n";
}

} // namespace

QByteArray ConfigWriter::write(const Config &config)
{
    const int display[]
        = { config.width, config.height, config.colorDepth, config.fpsLimit, config.refreshRate };
    const int viseur[] = { config.crosshair, config.crosshairSize };
    const int sound[] = { config.soundVolume, config.musicVolume };

    QByteArray out;
    out.reserve(512);
    section(out, "[debug]", flag(config.debugMode));
    section(out, "[gamma]", QByteArray::number(config.gamma));
    section(out, "[display]",
            joined(display, 5) + ',' + flag(config.vsync) + ',' + flag(config.fullscreen));
    section(out, "[keys]", joined(config.keys, Config::ActionCount));
    section(out, "[server_xml]", QByteArray(config.xmlServer));
    section(out, "[server_tchat]", QByteArray(config.chatServer));
    section(out, "[mouse]", QByteArray::number(config.mouseSensitivity));
    section(out, "[music_on]", flag(config.musicOn));
    section(out, "[viseur]",
            joined(viseur, 2) + ',' + flag(config.zoomProgressive) + ','
                + flag(config.zoomPermanent));
    section(out, "[armes]", joined(config.weapons, Config::WeaponClassCount));
    section(out, "[sound]", joined(sound, 2));
    return out;
}
