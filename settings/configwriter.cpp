#include "configwriter.h"

#include <QByteArrayView>

#include "configlayout.h"

// Each section as its header line and one line of its values, in the order of
// the layout, joined by commas. The game reads CR LF line ends, whatever
// platform wrote the file.
QByteArray ConfigWriter::write(const Config &config)
{
    QByteArray out;
    out.reserve(512);
    for (int id = 0; id < ConfigLayout::SettingCount; ++id) {
        const ConfigLayout::Setting &row = ConfigLayout::setting(ConfigLayout::Id(id));
        const bool opensSection = id == 0
            || QByteArrayView(ConfigLayout::setting(ConfigLayout::Id(id - 1)).header)
                != QByteArrayView(row.header);
        if (opensSection) {
            if (id > 0)
                out += "\r\n";
            out += row.header;
            out += "\r\n";
        } else {
            out += ',';
        }
        for (int i = 0; i < row.count; ++i) {
            if (i > 0)
                out += ',';
            switch (row.type) {
            case ConfigLayout::Type::Integer:
                out += QByteArray::number(ConfigLayout::value(config, ConfigLayout::Id(id), i));
                break;
            case ConfigLayout::Type::Flag:
            case ConfigLayout::Type::MusicFlag:
                out += ConfigLayout::value(config, ConfigLayout::Id(id), i) ? "true" : "false";
                break;
            case ConfigLayout::Type::Text:
                out += ConfigLayout::text(config, ConfigLayout::Id(id));
                break;
            }
        }
    }
    out += "\r\n";
    return out;
}
