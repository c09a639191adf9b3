#include "configreader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include "config.h"

namespace {

using Section = ConfigLayout::Section;

// What each byte is to the tokenizer. A line feed is a delimiter that also
// ends the piece; a NUL ends what the piece yields, as the C string it is
// for the game.
enum class ByteClass : unsigned char { Token, Delimiter, LineFeed, End };

constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes {};
    for (char c : " ,=\r")
        classes[static_cast<unsigned char>(c)] = ByteClass::Delimiter;
    classes['\n'] = ByteClass::LineFeed;
    classes[0] = ByteClass::End;
    return classes;
}();

ByteClass classOf(char c)
{
    return byteClasses[static_cast<unsigned char>(c)];
}

// The length of the piece up to and including its line feed, or up to the
// limit when it has none.
qint64 lengthToLineFeed(const char *piece, const char *from, const char *limit)
{
    const void *lineFeed = std::memchr(from, '\n', size_t(limit - from));
    return (lineFeed ? static_cast<const char *>(lineFeed) + 1 : limit) - piece;
}

// Header tokens match whole and case-sensitively: "[Display]" is a value.
// Returns the section's index, or -1.
int findSection(QByteArrayView token)
{
    if (token.size() < 3 || token.front() != '[')
        return -1;
    const std::vector<Section> &list = ConfigLayout::sections();
    for (size_t i = 0; i < list.size(); ++i) {
        if (token == list[i].header)
            return int(i);
    }
    return -1;
}

// The same conversion as QString::toInt on the Latin-1 text; the byte view
// gives the same result for plain ASCII and spares a string per token.
int toInteger(QByteArrayView token)
{
    // The file's usual values, decimals of up to nine digits, can neither
    // overflow nor need the conversion's rules for signs and blanks.
    const bool negative = token.startsWith('-');
    const QByteArrayView digits = negative ? token.sliced(1) : token;
    if (!digits.empty() && digits.size() <= 9
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (char c : digits)
            value = value * 10 + (c - '0');
        return negative ? -value : value;
    }
    for (char c : token) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromLatin1(token).toInt();
    }
    return token.toInt();
}

bool toFlag(QByteArrayView token)
{
    return token == "true" || token == "TRUE";
}

bool toMusicFlag(QByteArrayView token)
{
    return !(token == "false" || token == "FALSE");
}

void advance(int &position)
{
    if (position < INT_MAX)
        ++position;
}

} // namespace

// Reads the piece that starts at `piece` as fgets cuts it: up to and
// including a line feed, and no further than `limit`, where a NUL stands.
// Returns the length of the piece.
qint64 ConfigReader::readPiece(const char *piece, const char *limit)
{
    if (piece[0] == '/' && piece[1] == '/')
        return lengthToLineFeed(piece, piece, limit);
    const char *next = piece;
    for (;;) {
        for (;; ++next) {
            const ByteClass byteClass = classOf(*next);
            if (byteClass == ByteClass::LineFeed)
                return next + 1 - piece;
            if (byteClass != ByteClass::Delimiter)
                break;
        }
        const char *const start = next;
        while (classOf(*next) == ByteClass::Token)
            ++next;
        if (next > start)
            take(QByteArrayView(start, next - start));
        if (next == limit)
            return limit - piece;
        if (classOf(*next) == ByteClass::End)
            return lengthToLineFeed(piece, next, limit);
    }
}

void ConfigReader::take(QByteArrayView token)
{
    if (const int found = findSection(token); found >= 0) {
        section = found;
        show(Token::Header, token);
    } else {
        takeValue(token);
    }
}

void ConfigReader::takeValue(QByteArrayView token)
{
    if (section < 0) {
        show(Token::PassedOver, token);
        return;
    }
    const Section &current = ConfigLayout::sections()[size_t(section)];
    // A section of one value takes each of its values in turn: the last wins.
    if (current.end == current.first + 1
        && ConfigLayout::setting(ConfigLayout::Id(current.first)).capacity == 1) {
        store(ConfigLayout::Id(current.first), 0, token);
        return;
    }
    int &position = positions[size_t(section)];
    bool stored = false;
    for (int id = current.first; id < current.end && !stored; ++id) {
        const int index = position - ConfigLayout::setting(ConfigLayout::Id(id)).position;
        if (index >= 0 && index < ConfigLayout::setting(ConfigLayout::Id(id)).capacity) {
            store(ConfigLayout::Id(id), index, token);
            stored = true;
        }
    }
    if (!stored)
        show(Token::PassedOver, token);
    advance(position);
}

void ConfigReader::show(Token::Kind kind, QByteArrayView token, ConfigLayout::Id id, int index)
{
    if (watcher)
        watcher(Token { kind, token, line, section, id, index });
}

void ConfigReader::store(ConfigLayout::Id id, int index, QByteArrayView token)
{
    show(Token::Value, token, id, index);
    const ConfigLayout::Setting &row = ConfigLayout::setting(id);
    switch (row.type) {
    case ConfigLayout::Type::Integer: {
        const int value = toInteger(token);
        ConfigLayout::setValue(config, id, index,
                               row.bound == ConfigLayout::Bound::Reader
                                   ? std::clamp(value, row.minimum, row.maximum)
                                   : value);
        break;
    }
    case ConfigLayout::Type::Flag:
        ConfigLayout::setValue(config, id, index, toFlag(token));
        break;
    case ConfigLayout::Type::MusicFlag:
        ConfigLayout::setValue(config, id, index, toMusicFlag(token));
        break;
    case ConfigLayout::Type::Text:
        ConfigLayout::setText(config, id, token.data(), int(token.size()));
        break;
    }
}

// Reads big blocks and cuts them into the pieces fgets would give with a
// 1024-byte buffer. A piece cut by the end of a block is moved to the front
// and completed by the next block.
int ConfigReader::read(QIODevice &device, Config &config, const Watcher &watcher)
{
    constexpr qint64 blockSize = 64 * 1024;
    // One byte more for the NUL that stands at the limit of the last piece.
    const std::unique_ptr<char[]> block(new char[blockSize + 1]);
    ConfigReader reader(config, watcher);
    qint64 begin = 0;
    qint64 end = 0;
    bool atEnd = false;
    for (;;) {
        if (end - begin < PieceLength && !atEnd) {
            std::memmove(block.get(), block.get() + begin, size_t(end - begin));
            end -= begin;
            begin = 0;
            const qint64 wanted = blockSize - end;
            const qint64 count = device.read(block.get() + end, wanted);
            end += std::max(count, qint64(0));
            // Only an empty read is the end: a read that fails after a short
            // one (a bad sector) must reach the caller as the error it is.
            atEnd = count <= 0;
            continue;
        }
        if (begin == end)
            break;
        // While the piece is read, a NUL stands in for the byte at its limit.
        char *const limit = block.get() + begin + std::min(end - begin, qint64(PieceLength));
        const char next = *limit;
        *limit = '\0';
        begin += reader.readPiece(block.get() + begin, limit);
        *limit = next;
        if (block[size_t(begin - 1)] == '\n')
            ++reader.line;
    }
    const int keys = findSection(ConfigLayout::setting(ConfigLayout::Keys).header);
    return reader.positions[size_t(keys)];
}

bool ConfigReader::readsBackWhole(QByteArrayView value)
{
    if (value.isEmpty() || value.size() >= Config::ServerNameSize || findSection(value) >= 0)
        return false;
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return classOf(c) == ByteClass::Token; });
}

qsizetype ConfigReader::wholeTokensLength(QByteArrayView bytes)
{
    qsizetype length = bytes.size();
    while (length > 0 && classOf(bytes[length - 1]) == ByteClass::Token)
        --length;
    return length;
}
