#include <QBuffer>
#include <QtTest>

#include "settings/latin1decoder.h"

// Another encoding's text read as Latin-1 a block at a time: a character cut
// by the end of a block reads whole.
class tst_Latin1Decoder : public QObject
{
    Q_OBJECT

private slots:
    void readsAsLatin1_data();
    void readsAsLatin1();
};

void tst_Latin1Decoder::readsAsLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("latin1");

    // Blocks are 64 KiB: in UTF-8 the "é" stands across the first block's
    // end; the "€" has no Latin-1 form.
    const QByteArray before(64 * 1024 - 1, 'a');
    const QString text = QString::fromLatin1(before) + QStringLiteral("é\r\n[gamma]\r\n3 €");
    const QByteArray latin1 = before + QByteArray("\xE9\r\n[gamma]\r\n3 ?");
    QTest::newRow("UTF-8") << text.toUtf8() << int(QStringConverter::Utf8) << latin1;
    QStringEncoder little(QStringConverter::Utf16LE);
    QStringEncoder big(QStringConverter::Utf16BE);
    QTest::newRow("UTF-16, little-endian")
        << QByteArray(little(text)) << int(QStringConverter::Utf16LE) << latin1;
    QTest::newRow("UTF-16, big-endian")
        << QByteArray(big(text)) << int(QStringConverter::Utf16BE) << latin1;
    QTest::newRow("empty") << QByteArray() << int(QStringConverter::Utf8) << QByteArray();
}

void tst_Latin1Decoder::readsAsLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QByteArray, latin1);

    QBuffer source(&bytes);
    QVERIFY(source.open(QIODevice::ReadOnly));
    Latin1Decoder decoder(&source, QStringConverter::Encoding(encoding));
    QVERIFY(decoder.open(QIODevice::ReadOnly));
    QByteArray read;
    // In pieces smaller than a block, as the settings reader asks.
    for (QByteArray piece; !(piece = decoder.read(1000)).isEmpty();)
        read += piece;
    QCOMPARE(read.size(), latin1.size());
    QCOMPARE(read, latin1);
}

QTEST_MAIN(tst_Latin1Decoder)
#include "tst_latin1decoder.moc"
