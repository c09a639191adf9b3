/*
 * Checks which files beside the settings file the clean-up deletes and which it must leave. A
 * table gives each candidate file's name, age, kind and content; one test body builds that single
 * case in a fresh folder, calls the clean-up directly and compares the folder before and after. A
 * last test leaves three files in place and only constructs the window, so it shows that the start
 * itself runs the clean-up.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/saveleftovers.h"
#include "windowtest.h"

using namespace ConfigFixtures;

// The start's clean-up of the new files that killed saves left beside the
// settings file: only those, only once surely dead.
class tst_SaveLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void onlyDeadLeftoversGo_data();
    void onlyDeadLeftoversGo();
    void windowRemovesThemAtStart();
};

namespace {

enum class Kind { File, Folder, Link };

// The time is set after the bytes are written, as a later write would renew it. ReadWrite keeps
// the content, where WriteOnly alone would truncate it.
bool writeAged(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    if (!writeFile(path, bytes))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

// Lets QTest store a Kind in a table column and fetch it back.
Q_DECLARE_METATYPE(Kind)

void tst_SaveLeftovers::onlyDeadLeftoversGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removed");

    const int old = 11 * 60;
    const QByteArray whole = defaultFile();
    // The row's name begins with the file's.
    const auto row = [](const char *name) -> QTestData & {
        // Cutting at the first comma lets several rows share one file name under distinct titles:
        // "config.ini.exqNvl, a folder" gives "config.ini.exqNvl".
        return QTest::newRow(name) << QString::fromUtf8(name).section(QLatin1Char(','), 0, 0);
    };
    row("config.ini.exqNvl") << old << Kind::File << whole << true;
    row("config.ini.SidFEN") << old << Kind::File << QByteArray() << true;
    row("config.ini.lvZaCN") << old << Kind::File << whole.left(100) << true;
    // A save under way, or one that was killed a moment ago.
    row("config.ini.HMOeCB") << 60 << Kind::File << whole << false;
    // 590 seconds old and kept, while 660 goes: the age limit lies between the two.
    row("config.ini.HMOeCb") << 9 * 60 + 50 << Kind::File << whole << false;
    // Named by the player.
    row("config.ini.backup") << old << Kind::File << whole << false;
    // Six letters are not enough: all capitals, or a single leading capital as in the next row,
    // still count as a player's name.
    row("config.ini.BACKUP") << old << Kind::File << whole << false;
    row("config.ini.Ancien") << old << Kind::File << whole << false;
    row("config.ini.copie1") << old << Kind::File << whole << false;
    row("config.ini.tmp") << old << Kind::File << whole << false;
    row("config.ini.exqNv") << old << Kind::File << whole << false;
    row("config.ini.exqNvlx") << old << Kind::File << whole << false;
    row("config.ini.exqNvl.txt") << old << Kind::File << whole << false;
    row("autre.ini.exqNvl") << old << Kind::File << whole << false;
    // One byte over the limit, with a name and age that would otherwise have it removed.
    row("config.ini.exqNvl, larger than any settings file")
        << old << Kind::File << QByteArray(SaveLeftovers::LargestLeftover + 1, 'x') << false;
    // No regular file.
    row("config.ini.exqNvl, a folder") << old << Kind::Folder << QByteArray() << false;
    row("config.ini.exqNvl, a link") << old << Kind::Link << QByteArray() << false;
}

void tst_SaveLeftovers::onlyDeadLeftoversGo()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removed);

    const ScratchFolder game;
    QVERIFY(game.isValid() && game.makeDataFolder());
    const QByteArray settings = defaultFile();
    QVERIFY(writeFile(QLatin1String(Config::FileName), settings));
    const QString path = QStringLiteral("data/") + name;
    // The same instant dates the file and is passed to the clean-up, so a slow run can't push the
    // 590-second row over the limit.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (kind) {
    case Kind::File:
        QVERIFY(writeAged(path, bytes, now.addSecs(-ageSeconds)));
        break;
    case Kind::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Link:
        if (!QFile::link(QStringLiteral("config.ini"), path))
            QSKIP("No link can be made here");
        break;
    }

    QCOMPARE(SaveLeftovers::removeDead(QLatin1String(Config::FileName), now), removed ? 1 : 0);
    // exists() follows links and is false for a dangling one, hence the second check.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(readFile(QLatin1String(Config::FileName)), settings);
    // Counts hidden and system entries too: the settings file alone, or with the one kept.
    QCOMPARE(QDir(QStringLiteral("data"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .size(),
             removed ? 1 : 2);
}

void tst_SaveLeftovers::windowRemovesThemAtStart()
{
    GameFolder folder(defaultFile());
    QVERIFY(folder.isValid());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(writeAged(QStringLiteral("data/config.ini.exqNvl"), {}, now.addSecs(-3600)));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.HMOeCB"), {}, now));
    QVERIFY(writeAged(QStringLiteral("data/config.ini.backup"), {}, now.addSecs(-3600)));
    ConfigWindow window;
    QStringList kept = QDir(QStringLiteral("data")).entryList(QDir::Files);
    // Sorts by case, so "HMOeCB" comes before "backup" as the expected list has it.
    kept.sort();
    QCOMPARE(kept,
             QStringList({ QStringLiteral("config.ini"), QStringLiteral("config.ini.HMOeCB"),
                           QStringLiteral("config.ini.backup") }));
}

QTEST_MAIN(tst_SaveLeftovers)
#include "tst_saveleftovers.moc"
