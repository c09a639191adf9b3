#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include "settings/playerfolder.h"
#include "settings/savelock.h"
#include "settings/savenote.h"
#include "windowtest.h"

using namespace ConfigFixtures;

// The clean-up of what a killed save left beside the settings file: only
// what the save's note says it was writing or replacing, nothing else; and
// the settings file put back where it went missing.
class tst_SaveNote : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playersFilesStay_data();
    void playersFilesStay();
    void killedSavesFileGoes_data();
    void killedSavesFileGoes();
    void missingFileComesBack_data();
    void missingFileComesBack();
    void noteOfAnotherFileRemovesNothing();
    void saveUnderWayIsLeftAlone();
    void nextSaveRemovesIt();
    void windowRemovesItAtStart();

private:
    std::unique_ptr<ScratchFolder> folder;
};

namespace {

enum class Kind { File, Folder, Link };

bool writeAged(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    if (!writeFile(path, bytes))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The name under which the killed save below wrote its new file.
const char notedName[] = "config.ini.exqNvl";

// The file that the killed save replaced, and one of another program's.
QByteArray replacedFile()
{
    return withValues(defaultFile(), { { "[gamma]", "3" } });
}

QByteArray othersFile()
{
    return withValues(defaultFile(), { { "[gamma]", "7" } });
}

// What a save killed as it put the default file in place over
// replacedFile() leaves in the player's folder.
bool killedSaveNote(const QDateTime &begin,
                    const QString &settingsFile = QLatin1String(Config::FileName))
{
    return SaveNote().begin(settingsFile, QStringLiteral("data/") + QLatin1String(notedName),
                            QCryptographicHash::hash(replacedFile(), QCryptographicHash::Sha1),
                            defaultFile(), begin);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

void tst_SaveNote::init()
{
    folder = std::make_unique<ScratchFolder>();
    QVERIFY(folder->isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), defaultFile()));
}

void tst_SaveNote::cleanup()
{
    SaveNote().clear();
    folder.reset();
}

void tst_SaveNote::playersFilesStay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("noted"); // a killed save's note lies there, of a save an hour ago

    const QByteArray whole = defaultFile();
    const char *names[]
        = { "config.ini.BackUp", "config.ini.MonIni", "config.ini.OldCfg", "config.ini.oldCFG",
            "config.ini.sauveA", "config.ini.iPhone", "config.ini.eSport", "config.ini.copieA",
            "config.ini.backup", "config.ini.BACKUP", "config.ini.Ancien", "config.ini.exqNvl",
            "config.ini.copie1", "config.ini.tmp",    "config.ini.exqNvlx" };
    const struct
    {
        const char *name;
        int ageSeconds;
        QByteArray bytes;
    } ages[] = { { "new, whole", 0, whole },
                 { "11 minutes, whole", 11 * 60, whole },
                 { "a day, empty", 24 * 3600, QByteArray() },
                 { "a year, cut", 365 * 24 * 3600, whole.left(100) },
                 { "an hour, larger", 3600, QByteArray(8192, 'x') } };
    // Each name with an age and size of its own, with a note and without.
    for (size_t i = 0; i < std::size(names); ++i) {
        const auto &age = ages[i % std::size(ages)];
        for (bool noted : { false, true }) {
            QTest::addRow("%s, %s%s", names[i], age.name, noted ? ", a note" : "")
                << QString::fromLatin1(names[i]) << age.ageSeconds << age.bytes << noted;
        }
    }
}

// Whatever its name, case, size or age, a file that no killed save noted
// stays.
void tst_SaveNote::playersFilesStay()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, noted);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(writeAged(QStringLiteral("data/") + name, bytes, now.addSecs(-ageSeconds)));
    // A save an hour before the newest files, a day after the oldest.
    if (noted)
        QVERIFY(killedSaveNote(now.addSecs(ageSeconds == 3600 ? -7200 : -3600)));
    const QStringList before = dataEntries();

    QCOMPARE(SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName)), 0);
    QCOMPARE(dataEntries(), before);
    QCOMPARE(readFile(QStringLiteral("data/") + name), bytes);
    QCOMPARE(readFile(QLatin1String(Config::FileName)), defaultFile());
}

void tst_SaveNote::killedSavesFileGoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offsetMs"); // of its time from the note's
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removed");

    const QByteArray whole = defaultFile();
    const QString noted = QLatin1String(notedName);
    QTest::newRow("the new file, whole") << noted << 5 << Kind::File << whole << true;
    QTest::newRow("the new file, empty") << noted << 5 << Kind::File << QByteArray() << true;
    QTest::newRow("the new file, cut") << noted << 1500 << Kind::File << whole.left(100) << true;
    // Put under the new file's name by the exchange: the file it replaced,
    // which the history keeps, whatever its age, and another program's.
    QTest::newRow("the file replaced, a day old")
        << noted << -86400000 << Kind::File << replacedFile() << true;
    QTest::newRow("another program's file") << noted << 5 << Kind::File << othersFile() << false;
    QTest::newRow("another program's file, cut")
        << noted << 5 << Kind::File << othersFile().left(300) << false;
    // Outside the save's moments.
    QTest::newRow("the new file, a minute later") << noted << 60000 << Kind::File << whole << false;
    QTest::newRow("the new file, a minute before")
        << noted << -60000 << Kind::File << whole << false;
    // Not a name the note gives.
    for (const char *name : { "config.ini.BackUp", "config.ini.exqNv", "config.ini.exqNv1",
                              "config.ini.exqNvl.txt", "autre.ini.exqNvl" })
        QTest::addRow("%s, the same moment", name)
            << QString::fromLatin1(name) << 5 << Kind::File << whole << false;
    QTest::newRow("larger than any settings file")
        << noted << 5 << Kind::File << QByteArray(SaveNote::LargestLeftover + 1, 'x') << false;
    // No regular file.
    QTest::newRow("a folder") << noted << 5 << Kind::Folder << QByteArray() << false;
    QTest::newRow("a link") << noted << 5 << Kind::Link << QByteArray() << false;
}

// What the note's save wrote or replaced goes, with the note; nothing else
// does.
void tst_SaveNote::killedSavesFileGoes()
{
    QFETCH(QString, name);
    QFETCH(int, offsetMs);
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removed);

    const QDateTime begin = QDateTime::currentDateTimeUtc().addSecs(-5);
    QVERIFY(killedSaveNote(begin));
    const QString path = QStringLiteral("data/") + name;
    switch (kind) {
    case Kind::File:
        QVERIFY(writeAged(path, bytes, begin.addMSecs(offsetMs)));
        break;
    case Kind::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Link:
#ifndef Q_OS_UNIX
        QSKIP("QFile::link makes a shortcut on Windows, a file of its own");
#endif
        if (!QFile::link(QStringLiteral("config.ini"), path))
            QSKIP("No link can be made here");
        break;
    }
    // The player's own copy, made long before.
    QVERIFY(writeAged(QStringLiteral("data/config.ini.sauveA"), defaultFile(), begin.addDays(-2)));

    QCOMPARE(SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName)), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(QStringLiteral("data/config.ini.sauveA")));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), defaultFile());
    QVERIFY(!QFileInfo::exists(PlayerFolder().saveNoteFile()));
}

void tst_SaveNote::missingFileComesBack_data()
{
    QTest::addColumn<QByteArray>("left"); // under the new file's name
    QTest::addColumn<int>("offsetMs"); // of its time from the note's
    QTest::addColumn<QByteArray>("settings"); // the settings file after the start; null: none

    const QByteArray whole = defaultFile();
    QTest::newRow("the file replaced") << replacedFile() << -86400000 << replacedFile();
    QTest::newRow("another program's file") << othersFile() << 5 << othersFile();
    QTest::newRow("the new file whole") << whole << 5 << whole;
    QTest::newRow("the new file cut") << whole.left(100) << 5 << QByteArray();
}

// A settings file gone missing since a save was killed (another program
// deleted it, say) comes back from what the save left, unless that is the
// save's new file part written, which is no settings file.
void tst_SaveNote::missingFileComesBack()
{
    QFETCH(QByteArray, left);
    QFETCH(int, offsetMs);
    QFETCH(QByteArray, settings);

    QVERIFY(QFile::remove(QLatin1String(Config::FileName)));
    const QDateTime begin = QDateTime::currentDateTimeUtc().addSecs(-5);
    QVERIFY(killedSaveNote(begin));
    QVERIFY(writeAged(QStringLiteral("data/") + QLatin1String(notedName), left,
                      begin.addMSecs(offsetMs)));

    SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName));
    if (settings.isNull()) {
        QCOMPARE(dataEntries(), QStringList());
    } else {
        QCOMPARE(dataEntries(), QStringList { QStringLiteral("config.ini") });
        QCOMPARE(readFile(QLatin1String(Config::FileName)), settings);
    }
    QVERIFY(!QFileInfo::exists(PlayerFolder().saveNoteFile()));
}

// A note names the file it was saving: the file of another install, or
// the copy Windows keeps, is no leftover of it.
void tst_SaveNote::noteOfAnotherFileRemovesNothing()
{
    const QDateTime begin = QDateTime::currentDateTimeUtc();
    QVERIFY(killedSaveNote(begin, QStringLiteral("autre/config.ini")));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.exqNvl"), defaultFile(), begin));
    QCOMPARE(SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName)), 0);
    QVERIFY(QFileInfo::exists(QStringLiteral("data/config.ini.exqNvl")));
}

// Another editor saving the file at this moment owns the note and its new
// file: the start leaves both.
void tst_SaveNote::saveUnderWayIsLeftAlone()
{
    const QDateTime begin = QDateTime::currentDateTimeUtc();
    QVERIFY(killedSaveNote(begin));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.exqNvl"), defaultFile(), begin));
    SaveLock other(QLatin1String(Config::FileName));
    QCOMPARE(other.lock(0), SaveLock::Outcome::Locked);
    QCOMPARE(SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName)), 0);
    QVERIFY(QFileInfo::exists(QStringLiteral("data/config.ini.exqNvl")));
    QVERIFY(QFileInfo::exists(PlayerFolder().saveNoteFile()));
}

// An editor opened before the killed save began cleans up at its next
// save, which leaves no note of its own.
void tst_SaveNote::nextSaveRemovesIt()
{
    Config config(Config::FileName);
    const QDateTime begin = QDateTime::currentDateTimeUtc();
    QVERIFY(killedSaveNote(begin));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.exqNvl"), defaultFile(), begin));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.Ancien"), defaultFile(), begin.addDays(-1)));
    config.setGamma(2);
    QString error;
    QVERIFY2(config.save(&error), qPrintable(error));
    QCOMPARE(dataEntries(),
             QStringList({ QStringLiteral("config.ini"), QStringLiteral("config.ini.Ancien") }));
    QVERIFY(!QFileInfo::exists(PlayerFolder().saveNoteFile()));
}

void tst_SaveNote::windowRemovesItAtStart()
{
    const QDateTime begin = QDateTime::currentDateTimeUtc();
    QVERIFY(killedSaveNote(begin));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.exqNvl"), {}, begin));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.HMOeCB"), {}, begin.addSecs(-3600)));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.backup"), {}, begin.addSecs(-3600)));
    ConfigWindow window;
    QCOMPARE(dataEntries(),
             QStringList({ QStringLiteral("config.ini"), QStringLiteral("config.ini.HMOeCB"),
                           QStringLiteral("config.ini.backup") }));
}

QTEST_MAIN(tst_SaveNote)
#include "tst_savenote.moc"
