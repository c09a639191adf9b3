#pragma once

#include <functional>

#include <QByteArray>

#include "configlayout.h"

class Config;

// The writer of the settings file: always the same 22 lines, in the layout
// the game expects, with CR LF line ends on every platform. Whatever record
// the reader gives reads back from them as the same record.
class ConfigWriter
{
public:
    // Which sections to write; all where none is given. A profile holds only
    // some of them, in the same layout.
    using Sections = std::function<bool(const ConfigLayout::Section &section)>;

    static QByteArray write(const Config &config, const Sections &included = {});
};
