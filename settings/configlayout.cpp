#include "configlayout.h"

#include <algorithm>
#include <cstring>

#include "config.h"
#include "gamedata.h"

namespace {

using Bound = ConfigLayout::Bound;
using Type = ConfigLayout::Type;

} // namespace

// The ranges are the game's: those of its tables where it has one, else the
// widget's (a colour depth of 8 to 32 bits, a frame-rate limit of 40 to 100,
// a refresh rate of 50 to 100 Hz, a sensitivity of 0 to 240).
const ConfigLayout::Setting ConfigLayout::settings[SettingCount] = {
    { "[debug]", 0, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le mode debug", nullptr,
      [](Config &c) { return &c.debugMode; }, nullptr },
    { "[gamma]", 0, 1, 1, Type::Integer, 5, 0, 8, Bound::Reader, "la luminosité",
      [](Config &c) { return &c.gamma; }, nullptr, nullptr },
    { "[display]", 0, 1, 1, Type::Integer, 640, 0, 0, Bound::None, "la résolution",
      [](Config &c) { return &c.width; }, nullptr, nullptr },
    { "[display]", 1, 1, 1, Type::Integer, 480, 0, 0, Bound::None, "la résolution",
      [](Config &c) { return &c.height; }, nullptr, nullptr },
    { "[display]", 2, 1, 1, Type::Integer, 0, 8, 32, Bound::None, "la couleur",
      [](Config &c) { return &c.colorDepth; }, nullptr, nullptr },
    { "[display]", 3, 1, 1, Type::Integer, 60, 40, 100, Bound::None, "la limite FPS",
      [](Config &c) { return &c.fpsLimit; }, nullptr, nullptr },
    { "[display]", 4, 1, 1, Type::Integer, 60, 50, 100, Bound::None, "la fréquence d'affichage",
      [](Config &c) { return &c.refreshRate; }, nullptr, nullptr },
    { "[display]", 5, 1, 1, Type::Flag, false, 0, 1, Bound::None, "la synchro verticale", nullptr,
      [](Config &c) { return &c.vsync; }, nullptr },
    { "[display]", 6, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le plein écran", nullptr,
      [](Config &c) { return &c.fullscreen; }, nullptr },
    { "[keys]", 0, Config::ActionCount, Config::KeySlots, Type::Integer, 0, 0, 0, Bound::None,
      "les touches", [](Config &c) { return c.keys; }, nullptr, nullptr },
    { "[server_xml]", 0, 1, 1, Type::Text, 0, 0, 0, Bound::None, "le serveur XML", nullptr, nullptr,
      [](Config &c) { return c.xmlServer; } },
    { "[server_tchat]", 0, 1, 1, Type::Text, 0, 0, 0, Bound::None, "le serveur tchat", nullptr,
      nullptr, [](Config &c) { return c.chatServer; } },
    { "[mouse]", 0, 1, 1, Type::Integer, 120, 0, 240, Bound::None, "la sensibilité de la souris",
      [](Config &c) { return &c.mouseSensitivity; }, nullptr, nullptr },
    { "[music_on]", 0, 1, 1, Type::MusicFlag, true, 0, 1, Bound::None, "la musique", nullptr,
      [](Config &c) { return &c.musicOn; }, nullptr },
    { "[viseur]", 0, 1, 1, Type::Integer, 10, 1, GameData::ViseurCount, Bound::None, "le viseur",
      [](Config &c) { return &c.crosshair; }, nullptr, nullptr },
    { "[viseur]", 1, 1, 1, Type::Integer, 0, 0, GameData::ViseurSizeCount - 1, Bound::Setter,
      "la taille du viseur", [](Config &c) { return &c.crosshairSize; }, nullptr, nullptr },
    { "[viseur]", 2, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le zoom progressif", nullptr,
      [](Config &c) { return &c.zoomProgressive; }, nullptr },
    { "[viseur]", 3, 1, 1, Type::Flag, true, 0, 1, Bound::None, "le zoom permanent", nullptr,
      [](Config &c) { return &c.zoomPermanent; }, nullptr },
    { "[armes]", 0, Config::WeaponClassCount, Config::WeaponClassCount, Type::Integer, 0, 0,
      GameData::ModelCount - 1, Bound::SetterMaximum, "les armes",
      [](Config &c) { return c.weapons; }, nullptr, nullptr },
    { "[sound]", 0, 1, 1, Type::Integer, 100, 0, 100, Bound::Setter, "le volume du son",
      [](Config &c) { return &c.soundVolume; }, nullptr, nullptr },
    { "[sound]", 1, 1, 1, Type::Integer, 100, 0, 100, Bound::Setter, "le volume de la musique",
      [](Config &c) { return &c.musicVolume; }, nullptr, nullptr },
};

const std::vector<ConfigLayout::Section> &ConfigLayout::sections()
{
    static const std::vector<Section> list = [] {
        std::vector<Section> found;
        for (int id = 0; id < SettingCount; ++id) {
            const QByteArrayView header(settings[id].header);
            if (found.empty() || found.back().header != header)
                found.push_back({ header, id, id + 1 });
            else
                found.back().end = id + 1;
        }
        return found;
    }();
    return list;
}

// The record is only read through these; the accessors take it whole.
int ConfigLayout::value(const Config &config, Id id, int index)
{
    const Setting &row = settings[id];
    Config &fields = const_cast<Config &>(config);
    return row.integers ? row.integers(fields)[index] : int(row.flags(fields)[index]);
}

void ConfigLayout::setValue(Config &config, Id id, int index, int value)
{
    const Setting &row = settings[id];
    if (row.integers)
        row.integers(config)[index] = value;
    else
        row.flags(config)[index] = value != 0;
}

QByteArray ConfigLayout::text(const Config &config, Id id)
{
    return QByteArray(settings[id].text(const_cast<Config &>(config)));
}

// Names longer than the field are cut to fit it.
void ConfigLayout::setText(Config &config, Id id, const char *text, int length)
{
    char *field = settings[id].text(config);
    const int kept = std::clamp(length, 0, Config::ServerNameSize - 1);
    std::memcpy(field, text, size_t(kept));
    field[kept] = '\0';
}

int ConfigLayout::bounded(Id id, int value)
{
    const Setting &row = settings[id];
    switch (row.bound) {
    case Bound::Setter:
        return std::clamp(value, row.minimum, row.maximum);
    case Bound::SetterMaximum:
        return std::min(value, row.maximum);
    case Bound::None:
    case Bound::Reader:
        break;
    }
    return value;
}

void ConfigLayout::putDefaults(Config &config)
{
    const int hostLength = int(std::strlen(Config::DefaultServerHost));
    for (int id = 0; id < SettingCount; ++id) {
        const Setting &row = settings[id];
        for (int i = 0; i < row.capacity; ++i) {
            if (row.type == Type::Text)
                setText(config, Id(id), Config::DefaultServerHost, hostLength);
            else if (id == Keys)
                setValue(config, Keys, i,
                         i < GameData::ActionCount ? GameData::actions[i].defaultKey : 0);
            else
                setValue(config, Id(id), i, row.defaultValue);
        }
    }
}
