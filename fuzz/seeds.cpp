#include "seeds.h"

#include <QRandomGenerator>

#include "settings/config.h"
#include "settings/configreader.h"
#include "settings/configwriter.h"

namespace {

QByteArray canonical()
{
    // No file at this path: the record holds the defaults.
    return ConfigWriter::write(Config("no such file"));
}

QByteArray withComments()
{
    QByteArray text = "// settings of the game\r\n" + canonical();
    text.replace("[gamma]\r\n5\r\n", "[gamma]\r\n5\r\n// 3\r\n // 4\r\n");
    text.replace("[keys]\r\n", "[keys]\r\n//90,83\r\n");
    return text + "//";
}

QByteArray repeatedSections()
{
    return "[display]\n800\n600\n[gamma]\n3\n[display]\n32 60 75 true\nTRUE false\n"
           "[keys]\n1,2,3\n[armes]\n1 2 3 4 5 6 7 8 9\n[keys]\n4==5,,6\n"
           "[sound] 150 -5 7\n[viseur]\n3,2,TRUE,True\n[viseur] 9\n"
           "[server_xml]\nfirst.example second.example\n[server_tchat]\n\n";
}

// One line far longer than a piece: a token straddles the first piece end
// and the second piece starts with "//".
QByteArray longLine()
{
    QByteArray line = "[keys] ";
    while (line.size() < ConfigReader::PieceLength - 2)
        line += "65,";
    line.truncate(ConfigReader::PieceLength - 1);
    line += "12//34,";
    while (line.size() < 5000)
        line += "66,";
    return line + "\r\n[server_xml]\r\n" + QByteArray(150, 'x') + "\r\n";
}

QByteArray oddBytes()
{
    QByteArray text
        = QByteArrayLiteral("values before any header 12 [debug] [Display] 640 [foo]\r"
                            "[gamma]\r7\0 8\r"
                            "[server_tchat]\rcaf\xe9\r"
                            "[mouse]\n\t42\n[mouse]\n99999999999\n[armes] -2147483648 2147483647\n"
                            "[music_on] no [debug] TRUE [gamma] -3 [display] +5 0x10 1e3\n");
    // Deterministic noise with a few headers in it.
    QRandomGenerator random(6);
    for (int i = 0; i < 2048; ++i) {
        text += char(random.bounded(256));
        if (i % 256 == 0)
            text += "[keys]";
    }
    return text;
}

// Server names that start as a comment line does, read after a blank.
QByteArray commentLikeNames()
{
    return "[server_xml] //nom\r\n[server_tchat]\r\n //autre,serveur\r\n";
}

} // namespace

namespace Seeds {

QList<Seed> all()
{
    return {
        { QStringLiteral("canonical.ini"), canonical() },
        { QStringLiteral("comments.ini"), withComments() },
        { QStringLiteral("repeated.ini"), repeatedSections() },
        { QStringLiteral("longline.ini"), longLine() },
        { QStringLiteral("oddbytes.ini"), oddBytes() },
        { QStringLiteral("commentnames.ini"), commentLikeNames() },
    };
}

} // namespace Seeds
