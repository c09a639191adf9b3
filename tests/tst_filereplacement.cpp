#include <functional>

#include <QDir>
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

QTEST_GUILESS_MAIN(tst_FileReplacement)
#include "tst_filereplacement.moc"
