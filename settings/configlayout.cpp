/*
 * Ties each setting to its header, its place in the section and the Config member that holds it,
 * and moves values in and out of a record through that table. The rows are indexed by
 * ConfigLayout::Id, so they must stand in the order of the enum. ConfigReader finds a token's
 * section through sections(), picks the row by position, then stores through setValue() or
 * setText(). Those two and their readers do not check the index or the row's type, so the caller
 * keeps the index below the row's capacity.
 */
#include "configlayout.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <variant>

#include "config.h"
#include "gamedata.h"

namespace {

using Bound = ConfigLayout::Bound;
using Type = ConfigLayout::Type;

// A member's first value: the member itself, or an array's first element.
template<typename T> T *first(T &value)
{
    return &value;
}

// Overload resolution prefers this one for arrays, being the more specialised. With the other, an
// index would step over whole arrays instead of elements.
template<typename T, size_t N> T *first(T (&values)[N])
{
    return values;
}

} // namespace

// The ranges are the game's: those of its tables where it has one, else the
// widget's (a colour depth of 8 to 32 bits, a frame-rate limit of 40 to 100,
// a refresh rate of 50 to 100 Hz, a sensitivity of 0 to 240).
const ConfigLayout::Setting ConfigLayout::settings[SettingCount] = {
    { "[debug]", 0, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le mode debug",
      &Config::debugMode },
    { "[gamma]", 0, 1, 1, Type::Integer, 5, 0, 8, Bound::Reader, "la luminosité", &Config::gamma },
    { "[display]", 0, 1, 1, Type::Integer, 640, 0, 0, Bound::None, "la résolution",
      &Config::width },
    { "[display]", 1, 1, 1, Type::Integer, 480, 0, 0, Bound::None, "la résolution",
      &Config::height },
    { "[display]", 2, 1, 1, Type::Integer, 0, 8, 32, Bound::None, "la couleur",
      &Config::colorDepth },
    { "[display]", 3, 1, 1, Type::Integer, 60, 40, 100, Bound::None, "la limite FPS",
      &Config::fpsLimit },
    { "[display]", 4, 1, 1, Type::Integer, 60, 50, 100, Bound::None, "la fréquence d'affichage",
      &Config::refreshRate },
    { "[display]", 5, 1, 1, Type::Flag, false, 0, 1, Bound::None, "la synchro verticale",
      &Config::vsync },
    { "[display]", 6, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le plein écran",
      &Config::fullscreen },
    { "[keys]", 0, Config::ActionCount, Config::KeySlots, Type::Integer, 0, 0, 0, Bound::None,
      "les touches", &Config::keys },
    { "[server_xml]", 0, 1, 1, Type::Text, 0, 0, 0, Bound::None, "le serveur XML",
      &Config::xmlServer },
    { "[server_tchat]", 0, 1, 1, Type::Text, 0, 0, 0, Bound::None, "le serveur tchat",
      &Config::chatServer },
    { "[mouse]", 0, 1, 1, Type::Integer, 120, 0, 240, Bound::None, "la sensibilité de la souris",
      &Config::mouseSensitivity },
    { "[music_on]", 0, 1, 1, Type::MusicFlag, true, 0, 1, Bound::None, "la musique",
      &Config::musicOn },
    { "[viseur]", 0, 1, 1, Type::Integer, 10, 1, GameData::ViseurCount, Bound::None, "le viseur",
      &Config::crosshair },
    { "[viseur]", 1, 1, 1, Type::Integer, 0, 0, GameData::ViseurSizeCount - 1, Bound::Setter,
      "la taille du viseur", &Config::crosshairSize },
    { "[viseur]", 2, 1, 1, Type::Flag, false, 0, 1, Bound::None, "le zoom progressif",
      &Config::zoomProgressive },
    { "[viseur]", 3, 1, 1, Type::Flag, true, 0, 1, Bound::None, "le zoom permanent",
      &Config::zoomPermanent },
    { "[armes]", 0, Config::WeaponClassCount, Config::WeaponClassCount, Type::Integer, 0, 0,
      GameData::ModelCount - 1, Bound::SetterMaximum, "les armes", &Config::weapons },
    { "[sound]", 0, 1, 1, Type::Integer, 100, 0, 100, Bound::Setter, "le volume du son",
      &Config::soundVolume },
    { "[sound]", 1, 1, 1, Type::Integer, 100, 0, 100, Bound::Setter, "le volume de la musique",
      &Config::musicVolume },
};

// Groups neighbouring rows with the same header into half-open ranges of ids: "[display]" covers
// Width to Fullscreen, so first is 2 and end is 9. The headers are views of string literals, which
// live as long as the program.
const std::vector<ConfigLayout::Section> &ConfigLayout::sections()
{
    // Built on the first call and constant afterwards, so a section's index stays valid; the
    // reader keeps its current section and its positions by that index.
    static const std::vector<Section> list = [] {
        std::vector<Section> found;
        for (int id = 0; id < SettingCount; ++id) {
            const QByteArrayView header(settings[id].header);
            // Only the last section is compared, so the rows of one section must stay together in
            // the table. A header that came back further down would open a second section, which
            // the reader's search, stopping at the first match, would not reach.
            if (found.empty() || found.back().header != header)
                found.push_back({ header, id, id + 1 });
            else
                found.back().end = id + 1;
        }
        return found;
    }();
    return list;
}

int ConfigLayout::value(const Config &config, Id id, int index)
{
    // The cast gives the lambda one return type for each kind of member, as std::visit requires,
    // and turns a flag into 0 or 1.
    return std::visit([&](auto member) { return int(first(config.*member)[index]); },
                      settings[id].place);
}

void ConfigLayout::setValue(Config &config, Id id, int index, int value)
{
    std::visit(
        [&](auto member) {
            auto *values = first(config.*member);
            // The cast goes to the member's own element type: for a flag, any value but 0 becomes
            // true.
            values[index] = std::remove_pointer_t<decltype(values)>(value);
        },
        settings[id].place);
}

QByteArray ConfigLayout::text(const Config &config, Id id)
{
    // Copies up to the NUL that setText() puts in the field. std::get throws for a row that is not
    // text.
    return QByteArray(config.*std::get<TextPlace>(settings[id].place));
}

// Names longer than the field are cut to fit it.
void ConfigLayout::setText(Config &config, Id id, const char *text, int length)
{
    char *field = config.*std::get<TextPlace>(settings[id].place);
    // Leaves room for the NUL: of 150 bytes, 99 are kept and the NUL goes to index 99. A negative
    // length gives an empty name.
    const int kept = std::clamp(length, 0, TextSize - 1);
    // The source must not overlap the field, as memcpy requires. Old bytes past the new NUL stay,
    // but text() stops before them.
    std::memcpy(field, text, size_t(kept));
    field[kept] = '\0';
}

int ConfigLayout::bounded(Id id, int value)
{
    const Setting &row = settings[id];
    // A sound volume of 130 becomes 100, while a gamma of 12 comes back as it is, since that row's
    // range is applied by the reader's store().
    switch (row.bound) {
    case Bound::Setter:
        return std::clamp(value, row.minimum, row.maximum);
    case Bound::SetterMaximum:
        // The minimum is not applied here: a negative weapon model passes unchanged.
        return std::min(value, row.maximum);
    case Bound::None:
    case Bound::Reader:
        break;
    }
    return value;
}

// The record's settings have no initialisers of their own, so this must run before anything reads
// them or a file is laid over them.
void ConfigLayout::putDefaults(Config &config)
{
    const int hostLength = int(std::strlen(Config::DefaultServerHost));
    for (int id = 0; id < SettingCount; ++id) {
        const Setting &row = settings[id];
        // Goes to the capacity, not the count, so that the key slots beyond the game's actions are
        // set too.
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
