#pragma once

#include <variant>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

#include "gamedata.h"

class Config;

// The layout of the settings file, one row per setting in the order of the
// file: its section, its place in the section's values, its default and its
// range. The reader, the writer, the record's setters, the window's widgets
// and the merge of a save all take them from here.
class ConfigLayout
{
public:
    // The rows, in the order the writer writes them.
    enum Id {
        DebugMode,
        Gamma,
        Width,
        Height,
        ColorDepth,
        FpsLimit,
        RefreshRate,
        Vsync,
        Fullscreen,
        Keys,
        XmlServer,
        ChatServer,
        MouseSensitivity,
        MusicOn,
        Crosshair,
        CrosshairSize,
        ZoomProgressive,
        ZoomPermanent,
        Weapons,
        SoundVolume,
        MusicVolume,
        SettingCount
    };

    enum class Type {
        Integer, // a decimal; an integer the reader cannot convert is 0
        Flag, // "true" or "false"; only "true" and "TRUE" read as true
        MusicFlag, // written as a flag; only "false" and "FALSE" read as false
        Text, // a server name, the token as it stands
    };

    // Who keeps a value within the row's range; elsewhere the range is only
    // the one the window's widget offers.
    enum class Bound {
        None,
        Setter, // the setter clamps, the reader takes any value
        SetterMaximum, // the setter lowers a value above the maximum only
        Reader, // the reader clamps, the setter takes any value
    };

    // What the record holds from a file: the keys, the game's 34 and room
    // for more; a server name's bytes, its terminating NUL included.
    static constexpr int KeySlots = 100;
    static constexpr int TextSize = 100;

    // Where the record holds a row's values: one of its members, a single
    // integer or flag, the keys, the weapons or a server name. The same
    // member is read from a const record and written in a mutable one.
    using TextPlace = char (Config::*)[TextSize];
    using Place = std::variant<int Config::*, bool Config::*, int (Config::*)[KeySlots],
                               int (Config::*)[GameData::WeaponClassCount], TextPlace>;

    struct Setting
    {
        const char *header; // the section's header token
        int position; // of the row's first value among the section's values
        int count; // values written: the 34 keys, the 7 weapons, else 1
        int capacity; // values the record holds from a file: 100 keys, else count
        Type type;
        int defaultValue; // an action's default key comes from its table
        int minimum;
        int maximum;
        Bound bound;
        const char *name; // in French, as a message names it
        Place place;
    };

    static const Setting &setting(Id id) { return settings[id]; }

    // One setting: its row, the first of the rows that share its name (the
    // screen's width for the resolution), and the place of its value in the
    // row (an action's key, a weapon class's model; 0 elsewhere).
    struct Item
    {
        Id id;
        int index = 0;
    };

    // A section of the file: its header and its rows, from first to before
    // end, which follow each other in the layout.
    struct Section
    {
        QByteArrayView header;
        int first;
        int end;
    };
    // In the order of the file.
    static const std::vector<Section> &sections();

    // A row's value at an index below its capacity, flags as 0 or 1; text rows
    // give and take their bytes through text() and setText().
    static int value(const Config &config, Id id, int index = 0);
    static void setValue(Config &config, Id id, int index, int value);
    static QByteArray text(const Config &config, Id id);
    static void setText(Config &config, Id id, const char *text, int length);

    // The value as the row's setter stores it.
    static int bounded(Id id, int value);

    // Every row's default, the keys' from the game's table of actions.
    static void putDefaults(Config &config);

private:
    static const Setting settings[SettingCount];
};
