// Writes the program's icon, as AppIcon draws it, as a Windows icon file
// holding every size of AppIcon::sizes, each stored as PNG (which Windows
// reads in icon files since Vista): the Windows program's icon resource.
//
// Usage: makeicon FILE.ico

#include <cstdio>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>

#include "icon/appicon.h"

namespace {

void appendLe16(QByteArray &bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// The icon file: a header, one directory entry per picture, then the
// pictures in the entries' order.
QByteArray iconFile()
{
    QList<QByteArray> pictures;
    for (const int size : AppIcon::sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        AppIcon::image(size).save(&buffer, "PNG");
        pictures.append(png);
    }
    QByteArray file;
    appendLe16(file, 0); // reserved
    appendLe16(file, 1); // an icon, not a cursor
    appendLe16(file, quint16(pictures.size()));
    quint32 offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = AppIcon::sizes[size_t(i)];
        // 256 is written as 0, the byte's only way to say it.
        file.append(char(size >= 256 ? 0 : size));
        file.append(char(size >= 256 ? 0 : size));
        file.append(char(0)); // no palette
        file.append(char(0)); // reserved
        appendLe16(file, 1); // colour planes
        appendLe16(file, 32); // bits per pixel
        appendLe32(file, quint32(pictures[i].size()));
        appendLe32(file, offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray &picture : pictures)
        file.append(picture);
    return file;
}

} // namespace

// The drawing has no text, so it needs neither a platform nor a font.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicon FILE.ico\n");
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(iconFile()) < 0 || !file.flush()) {
        std::fprintf(stderr, "makeicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
