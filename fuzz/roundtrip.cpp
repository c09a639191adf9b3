#include "roundtrip.h"

#include <iterator>

#include <QBuffer>
#include <QList>

#include "settings/config.h"
#include "settings/configreader.h"
#include "settings/configwriter.h"

namespace {

struct Section
{
    QByteArray header;
    // One letter per value of the line: f a flag, d a decimal, g a gamma
    // decimal, t the whole line as a server name.
    QByteArray shape;
};

const Section layout[] = {
    { "[debug]", "f" },         { "[gamma]", "g" },
    { "[display]", "dddddff" }, { "[keys]", QByteArray(Config::ActionCount, 'd') },
    { "[server_xml]", "t" },    { "[server_tchat]", "t" },
    { "[mouse]", "d" },         { "[music_on]", "f" },
    { "[viseur]", "ddff" },     { "[armes]", "ddddddd" },
    { "[sound]", "dd" },
};

// The saves are shown percent-encoded, one line of the save per line.
QByteArray readable(const QByteArray &save)
{
    return save.toPercentEncoding(" ,=[]/").replace("%0D%0A", "%0D%0A\n");
}

QByteArray failure(const char *what, const QByteArray &save, const QByteArray &again = {})
{
    QByteArray text = what + QByteArray("\n--- save:\n") + readable(save) + '\n';
    if (!again.isNull())
        text += "--- save of its load:\n" + readable(again) + '\n';
    return text;
}

// A decimal as the game writes it: no sign but "-", no padding, 32 bits.
bool isDecimal(const QByteArray &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && QByteArray::number(number) == value;
}

bool isValue(char kind, const QByteArray &value)
{
    switch (kind) {
    case 'f':
        return value == "true" || value == "false";
    case 'd':
        return isDecimal(value);
    case 'g':
        return isDecimal(value) && value.toInt() >= 0 && value.toInt() <= 8;
    default:
        return value.size() < Config::ServerNameSize && !value.contains('\0');
    }
}

bool hasShape(const QByteArray &line, const QByteArray &shape)
{
    // A server name that starts as a comment does stands after a blank.
    const QByteArray name = line.startsWith(" //") ? line.mid(1) : line;
    const QList<QByteArray> values = shape == "t" ? QList<QByteArray> { name } : line.split(',');
    if (values.size() != shape.size())
        return false;
    for (int i = 0; i < shape.size(); ++i) {
        if (!isValue(shape[i], values[i]))
            return false;
    }
    return true;
}

QByteArray lineFault(const QByteArray &save)
{
    const int lineCount = 2 * int(std::size(layout));
    // Every CR and every LF must belong to a CR LF pair that ends a line.
    if (!save.endsWith("\r\n") || save.count("\r\n") != lineCount || save.count('\r') != lineCount
        || save.count('\n') != lineCount)
        return failure("the save is not 22 lines ending with CR LF", save);
    const QList<QByteArray> lines = QByteArray(save).replace('\r', "").chopped(1).split('\n');
    for (int i = 0; i < lineCount; ++i) {
        const Section &section = layout[i / 2];
        if (i % 2 == 0 ? lines[i] != section.header : !hasShape(lines[i], section.shape))
            return failure("a line of the save is out of the game's layout", save);
    }
    return QByteArray();
}

QByteArray saveOfLoad(const QByteArray &file)
{
    // No file at this path: the record starts from the defaults, as the
    // editor's does before it reads the settings file.
    static const Config defaults("no such file");
    Config config = defaults;
    QBuffer device;
    device.setData(file);
    device.open(QIODevice::ReadOnly);
    ConfigReader::read(device, config);
    return ConfigWriter::write(config);
}

} // namespace

namespace RoundTrip {

QByteArray fault(const QByteArray &file)
{
    const QByteArray save = saveOfLoad(file);
    const QByteArray lines = lineFault(save);
    if (!lines.isEmpty())
        return lines;
    const QByteArray again = saveOfLoad(save);
    if (again != save)
        return failure("loading the save and saving again changes it", save, again);
    return QByteArray();
}

} // namespace RoundTrip
