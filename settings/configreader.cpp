#include "configreader.h"

#include <climits>
#include <cstring>

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include "config.h"

namespace {

struct Header
{
    const char *token;
    ConfigReader::Section section;
};

// Header tokens match whole and case-sensitively: "[Display]" is a value.
constexpr Header headers[] = {
    { "[debug]", ConfigReader::Section::Debug },
    { "[gamma]", ConfigReader::Section::Gamma },
    { "[display]", ConfigReader::Section::Display },
    { "[keys]", ConfigReader::Section::Keys },
    { "[server_xml]", ConfigReader::Section::ServerXml },
    { "[server_tchat]", ConfigReader::Section::ServerTchat },
    { "[mouse]", ConfigReader::Section::Mouse },
    { "[music_on]", ConfigReader::Section::MusicOn },
    { "[viseur]", ConfigReader::Section::Viseur },
    { "[armes]", ConfigReader::Section::Armes },
    { "[sound]", ConfigReader::Section::Sound },
};

constexpr char delimiters[] = " ,=\n\r";

bool isDelimiter(char c)
{
    return c != '\0' && std::strchr(delimiters, c) != nullptr;
}

const Header *findHeader(QByteArrayView token)
{
    if (token.size() < 3 || token.front() != '[')
        return nullptr;
    for (const Header &header : headers) {
        if (token == QByteArrayView(header.token))
            return &header;
    }
    return nullptr;
}

// The same conversion as QString::toInt on the Latin-1 text; the byte view
// gives the same result for plain ASCII and spares a string per token.
int toInteger(QByteArrayView token)
{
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

// Splits one piece at the delimiters. A piece ends at its first NUL byte,
// as the C string it is for the game.
void ConfigReader::readPiece(const char *piece, qint64 length)
{
    if (const void *nul = std::memchr(piece, 0, size_t(length)))
        length = static_cast<const char *>(nul) - piece;
    if (length >= 2 && piece[0] == '/' && piece[1] == '/')
        return;
    qint64 i = 0;
    while (i < length) {
        while (i < length && isDelimiter(piece[i]))
            ++i;
        const qint64 start = i;
        while (i < length && !isDelimiter(piece[i]))
            ++i;
        if (i > start)
            take(QByteArrayView(piece + start, i - start));
    }
}

void ConfigReader::take(QByteArrayView token)
{
    if (const Header *header = findHeader(token))
        section = header->section;
    else
        takeValue(token);
}

void ConfigReader::takeValue(QByteArrayView token)
{
    switch (section) {
    case Section::None:
        break;
    case Section::Debug:
        config.debugMode = toFlag(token);
        break;
    case Section::Gamma:
        config.gamma = qBound(0, toInteger(token), 8);
        break;
    case Section::Display:
        switch (displayPosition) {
        case 0: config.width = toInteger(token); break;
        case 1: config.height = toInteger(token); break;
        case 2: config.colorDepth = toInteger(token); break;
        case 3: config.fpsLimit = toInteger(token); break;
        case 4: config.refreshRate = toInteger(token); break;
        case 5: config.vsync = toFlag(token); break;
        case 6: config.fullscreen = toFlag(token); break;
        default: break;
        }
        advance(displayPosition);
        break;
    case Section::Keys:
        if (keysPosition < Config::KeySlots)
            config.keys[keysPosition] = toInteger(token);
        advance(keysPosition);
        break;
    case Section::ServerXml:
        Config::storeServerName(config.xmlServer, token.data(), int(token.size()));
        break;
    case Section::ServerTchat:
        Config::storeServerName(config.chatServer, token.data(), int(token.size()));
        break;
    case Section::Mouse:
        config.mouseSensitivity = toInteger(token);
        break;
    case Section::MusicOn:
        config.musicOn = toMusicFlag(token);
        break;
    case Section::Viseur:
        switch (viseurPosition) {
        case 0: config.crosshair = toInteger(token); break;
        case 1: config.crosshairSize = toInteger(token); break;
        case 2: config.zoomProgressive = toFlag(token); break;
        case 3: config.zoomPermanent = toFlag(token); break;
        default: break;
        }
        advance(viseurPosition);
        break;
    case Section::Armes:
        if (armesPosition < Config::WeaponClassCount)
            config.weapons[armesPosition] = toInteger(token);
        advance(armesPosition);
        break;
    case Section::Sound:
        switch (soundPosition) {
        case 0: config.soundVolume = toInteger(token); break;
        case 1: config.musicVolume = toInteger(token); break;
        default: break;
        }
        advance(soundPosition);
        break;
    }
}

int ConfigReader::read(QIODevice &device, Config &config)
{
    ConfigReader reader(config);
    char piece[PieceLength + 1];
    qint64 length;
    while ((length = device.readLine(piece, sizeof piece)) > 0)
        reader.readPiece(piece, length);
    return reader.keysPosition;
}
