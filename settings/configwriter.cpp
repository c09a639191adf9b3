#include "configwriter.h"

#include "configlayout.h"

// Each section as its header line and one line of its values, in the order of
// the layout, joined by commas. The game reads CR LF line ends, whatever
// platform wrote the file.
QByteArray ConfigWriter::write(const Config &config, const Sections &included)
{
    QByteArray out;
    out.reserve(512);
    for (const ConfigLayout::Section &section : ConfigLayout::sections()) {
        if (included && !included(section))
            continue;
        out.append(section.header);
        out += "\r\n";
        for (int id = section.first; id < section.end; ++id) {
            const ConfigLayout::Setting &row = ConfigLayout::setting(ConfigLayout::Id(id));
            for (int i = 0; i < row.count; ++i) {
                if (id > section.first || i > 0)
                    out += ',';
                switch (row.type) {
                case ConfigLayout::Type::Integer:
                    out += QByteArray::number(ConfigLayout::value(config, ConfigLayout::Id(id), i));
                    break;
                case ConfigLayout::Type::Flag:
                case ConfigLayout::Type::MusicFlag:
                    out += ConfigLayout::value(config, ConfigLayout::Id(id), i) ? "true" : "false";
                    break;
                case ConfigLayout::Type::Text: {
                    // A line that starts with "//" is a comment: a blank
                    // before such a name lets it read back as it is.
                    const QByteArray name = ConfigLayout::text(config, ConfigLayout::Id(id));
                    if (name.startsWith("//"))
                        out += ' ';
                    out += name;
                    break;
                }
                }
            }
        }
        out += "\r\n";
    }
    return out;
}
