#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>

// Reads another device's text of a given encoding as Latin-1, a block at a
// time, so that a file of any size takes no more memory than a block; a
// character Latin-1 lacks reads as "?". A read error of the other device
// ends the text, and the other device tells it.
class Latin1Decoder : public QIODevice
{
public:
    Latin1Decoder(QIODevice *source, QStringConverter::Encoding encoding);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *source;
    QStringDecoder decoder;
    QByteArray decoded; // what the last block gave that is not read yet
};
