#pragma once

#include <array>
#include <functional>

#include <QByteArrayView>

#include "configlayout.h"

class Config;
class QIODevice;

// The tolerant reader of the settings file. It scans the file as a stream of
// tokens and ignores line structure, so hand-edited files with comments,
// repeated sections or values spread over several lines still load.
class ConfigReader
{
public:
    // The longest piece read at once; longer lines are read in pieces that
    // count as lines of their own, as the game reads them.
    static constexpr int PieceLength = 1023;

    // What the reader made of one token, for a caller that wants to know
    // more than the values: which sections a file holds, what it passes over.
    struct Token
    {
        enum Kind { Header, Value, PassedOver };
        Kind kind;
        QByteArrayView text;
        int line; // from 1
        int section; // in ConfigLayout::sections(); -1 before the first header
        ConfigLayout::Id id; // for a value: its row
        int index; // for a value: its place in the row
    };
    using Watcher = std::function<void(const Token &)>;

    // Reads every token of the device into the record, over the values it
    // already holds, up to its end or its first failed read, and shows each
    // token to the watcher, when given. Returns the number of "[keys]" values
    // seen.
    static int read(QIODevice &device, Config &config, const Watcher &watcher = {});

    // The length of the bytes up to their last delimiter: what is left of
    // a file cut short without its last token, which may be cut too.
    static qsizetype wholeTokensLength(QByteArrayView bytes);

    // Whether a text value, written alone on its line as the writer writes
    // it, reads back as that same value. Blanks, commas and "=" split it and
    // a header's name opens a section instead; a leading "//" is written
    // after a blank, where it starts no comment.
    static bool readsBackWhole(QByteArrayView value);

private:
    ConfigReader(Config &config, const Watcher &watcher)
        : config(config)
        , watcher(watcher)
    {
    }

    qint64 readPiece(const char *piece, const char *limit);
    void take(QByteArrayView token);
    void takeValue(QByteArrayView token);
    void store(ConfigLayout::Id id, int index, QByteArrayView token);
    void show(Token::Kind kind, QByteArrayView token, ConfigLayout::Id id = {}, int index = 0);

    Config &config;
    const Watcher &watcher;
    int line = 1;
    int section = -1; // none before the first header
    // By section, never reset: a section that comes back goes on where its
    // previous occurrence stopped.
    std::array<int, ConfigLayout::SettingCount> positions {};
};
