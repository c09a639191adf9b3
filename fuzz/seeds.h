#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The seed corpus of the settings reader's fuzz target: the file the editor
// saves, then hand-edited and damaged variants of it, so that the fuzzer
// starts from every path of the reader.
namespace Seeds {

struct Seed
{
    QString name;
    QByteArray bytes;
};

QList<Seed> all();

} // namespace Seeds
