#include <atomic>
#include <functional>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include "configfixtures.h"
#include "settings/filereplacement.h"
#include "settings/filestamp.h"

using namespace ConfigFixtures;

// The new settings file taking the old one's place: where another program
// put a file of its own there after the save's read, even in the instant
// after the save's last look, that file stays and nothing is replaced.
class tst_FileReplacement : public QObject
{
    Q_OBJECT

private slots:
    void replaces_data();
    void replaces();
    void survivesAProgramOpeningTheFile();
};

namespace {

const QString fileName = QStringLiteral("data/config.ini");

QByteArray oldFile()
{
    return withValues(defaultFile(), { { "[gamma]", "3" } });
}

QByteArray othersFile()
{
    return withValues(defaultFile(), { { "[gamma]", "7" } });
}

// Another program's save: a new file of its own in the settings file's
// place.
bool renamedOver(const QByteArray &bytes)
{
    const QString own = QStringLiteral("data/autre.tmp");
    return writeFile(own, bytes) && QFile::remove(fileName) && QFile::rename(own, fileName);
}

// A program that writes the file where it stands: the same file, other
// bytes, and maybe the same size and time.
bool writtenInPlace(const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

using Change = std::function<bool()>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(FileReplacement::Outcome)

void tst_FileReplacement::replaces_data()
{
    QTest::addColumn<bool>("existed"); // whether the save's read found the old file
    QTest::addColumn<Change>("change"); // what another program does after the last look
    QTest::addColumn<FileReplacement::Outcome>("outcome");
    QTest::addColumn<QByteArray>("after"); // the settings file afterwards; null: none

    using Outcome = FileReplacement::Outcome;
    const QByteArray mine = defaultFile();
    QTest::newRow("unchanged") << true << Change([] { return true; }) << Outcome::Replaced << mine;
    QTest::newRow("a new file renamed over it")
        << true << Change([] { return renamedOver(othersFile()); }) << Outcome::Changed
        << othersFile();
    QTest::newRow("written where it stands")
        << true << Change([] { return writtenInPlace(othersFile()); }) << Outcome::Changed
        << othersFile();
    QTest::newRow("removed") << true << Change([] { return QFile::remove(fileName); })
                             << Outcome::Changed << QByteArray();
    QTest::newRow("none before, none now")
        << false << Change([] { return QFile::remove(fileName); }) << Outcome::Replaced << mine;
    QTest::newRow("none before, one made") << false << Change([] {
        return QFile::remove(fileName) && writeFile(fileName, othersFile());
    }) << Outcome::Changed << othersFile();
}

void tst_FileReplacement::replaces()
{
    QFETCH(bool, existed);
    QFETCH(Change, change);
    QFETCH(FileReplacement::Outcome, outcome);
    QFETCH(QByteArray, after);
#ifndef Q_OS_LINUX
    if (existed && outcome == FileReplacement::Outcome::Changed)
        QSKIP("Only Linux exchanges two names in one step: elsewhere the save's last look "
              "before the rename alone sees another program's change");
#endif

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(fileName, oldFile()));
    const FileStamp seen = FileStamp::look(fileName);
    const QByteArray seenDigest = FileStamp::digest(fileName);
    const QByteArray mine = defaultFile();
    {
        FileReplacement replacement(fileName);
        QVERIFY2(replacement.write(mine), qPrintable(replacement.errorString()));
        QVERIFY(change());
        const auto unchanged = [&](const QString &name) {
            return FileStamp::look(name) == seen && FileStamp::digest(name) == seenDigest;
        };
        QCOMPARE(replacement.replace(existed, unchanged), outcome);
    }
    if (after.isNull()) {
        QCOMPARE(dataEntries(), QStringList());
    } else {
        QCOMPARE(readFile(fileName), after);
        QCOMPARE(dataEntries(), QStringList { QStringLiteral("config.ini") });
    }
}

// The look for a program that has the file open for writing places a lease
// on it for an instant; a program opening the file then must not end the
// editor by the signal of the lease's break.
void tst_FileReplacement::survivesAProgramOpeningTheFile()
{
#ifndef Q_OS_LINUX
    QSKIP("Only Linux looks for a program that has the file open by a lease");
#endif
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(fileName, oldFile()));
    std::atomic<bool> done { false };
    std::thread opener([&done] {
        while (!done) {
            QFile file(fileName);
            file.open(QIODevice::Append);
        }
    });
    int replaced = 0;
    QElapsedTimer trying;
    trying.start();
    while (!trying.hasExpired(1000)) {
        FileReplacement replacement(fileName);
        if (replacement.write(defaultFile()) && replacement.replace(true, [](const QString &) {
                return true;
            }) == FileReplacement::Outcome::Replaced)
            ++replaced;
    }
    done = true;
    opener.join();
    qDebug("%d of the tries replaced the file", replaced);
    const QByteArray after = readFile(fileName);
    QVERIFY(after == oldFile() || after == defaultFile());
}

QTEST_GUILESS_MAIN(tst_FileReplacement)
#include "tst_filereplacement.moc"
