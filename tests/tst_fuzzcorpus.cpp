#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "fuzz/roundtrip.h"
#include "fuzz/seeds.h"

// The settings reader's fuzz target's oracle over its whole corpus: the
// seeds, and every file of the folders that TAVRENOX_FUZZ_CORPUS names
// (separated as in PATH), where a fuzzing run keeps the inputs it found.
// Every record the reader gives comes back from its save.
class tst_FuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

void tst_FuzzCorpus::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");

    for (const Seeds::Seed &seed : Seeds::all())
        QTest::newRow(qPrintable(seed.name)) << seed.bytes;

    const QString folders = qEnvironmentVariable("TAVRENOX_FUZZ_CORPUS");
    for (const QString &folder : folders.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        QDirIterator files(folder, QDir::Files);
        int found = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                QFAIL(qPrintable(QStringLiteral("cannot read ") + file.fileName()));
            QTest::newRow(qPrintable(file.fileName())) << file.readAll();
            ++found;
        }
        if (found == 0)
            QFAIL(qPrintable(QStringLiteral("no corpus in ") + folder));
    }
}

void tst_FuzzCorpus::roundTrip()
{
    QFETCH(QByteArray, file);

    const QByteArray fault = RoundTrip::fault(file);
    QVERIFY2(fault.isEmpty(), fault.constData());
}

QTEST_MAIN(tst_FuzzCorpus)
#include "tst_fuzzcorpus.moc"
