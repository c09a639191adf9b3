// Fuzz target of the settings reader. Whatever the file holds, loading it
// must neither crash nor hit undefined behaviour, the record it gives must
// save as the 22 lines of the game's layout, and loading that save must give
// the same save again, except where the layout cannot carry a value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QBuffer>
#include <QByteArray>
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

[[noreturn]] void fail(const char *what, const QByteArray &save, const QByteArray &again = {})
{
    std::fprintf(stderr, "%s\n--- save:\n%s\n", what, readable(save).constData());
    if (!again.isNull())
        std::fprintf(stderr, "--- save of its load:\n%s\n", readable(again).constData());
    std::abort();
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
    const QList<QByteArray> values = shape == "t" ? QList<QByteArray> { line } : line.split(',');
    if (values.size() != shape.size())
        return false;
    for (int i = 0; i < shape.size(); ++i) {
        if (!isValue(shape[i], values[i]))
            return false;
    }
    return true;
}

QList<QByteArray> checkedLines(const QByteArray &save)
{
    const int lineCount = 2 * int(std::size(layout));
    // Every CR and every LF must belong to a CR LF pair that ends a line.
    if (!save.endsWith("\r\n") || save.count("\r\n") != lineCount || save.count('\r') != lineCount
        || save.count('\n') != lineCount)
        fail("the save is not 22 lines ending with CR LF", save);
    const QList<QByteArray> lines = QByteArray(save).replace('\r', "").chopped(1).split('\n');
    for (int i = 0; i < lineCount; ++i) {
        const Section &section = layout[i / 2];
        if (i % 2 == 0 ? lines[i] != section.header : !hasShape(lines[i], section.shape))
            fail("a line of the save is out of the game's layout", save);
    }
    return lines;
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

// A server name starting with "//" is saved as a line the reader takes for
// a comment, so the name comes back as the default host name.
bool isLostServerName(int line, const QByteArray &name, const QByteArray &reloaded)
{
    const QByteArray header = layout[line / 2].header;
    return line % 2 == 1 && (header == "[server_xml]" || header == "[server_tchat]")
        && name.startsWith("//") && reloaded == Config::DefaultServerHost;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray save = saveOfLoad(file);
    const QList<QByteArray> lines = checkedLines(save);
    const QByteArray again = saveOfLoad(save);
    if (again == save)
        return 0;
    const QList<QByteArray> linesAgain = checkedLines(again);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i] != linesAgain[i] && !isLostServerName(i, lines[i], linesAgain[i]))
            fail("loading the save and saving again changes it", save, again);
    }
    return 0;
}
