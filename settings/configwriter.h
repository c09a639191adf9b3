#pragma once

#include <QByteArray>

class Config;

// The writer of the settings file: always the same 22 lines, in the layout
// the game expects, with CR LF line ends on every platform.
class ConfigWriter
{
public:
    static QByteArray write(const Config &config);
};
