#include <functional>

#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include "buildtree.h"
#include "configfixtures.h"

using namespace ConfigFixtures;

// Saves that cannot be done or are cut short: the previous settings file
// must come out of them whole, and no temporary file may pile up.
class tst_SaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void fullDisk();
    void killedWhileSaving();
    void staleTemporariesRemoved();
};

namespace {

// Every file and folder below the working directory, with the bytes of the
// files.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(path, it.fileInfo().isDir() ? QByteArray("<folder>") : readFile(path));
    }
    return tree;
}

// The entries of "data" besides the settings file, sorted.
QStringList strayFiles()
{
    QStringList names
        = QDir(QStringLiteral("data"))
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeOne(QStringLiteral("config.ini"));
    names.sort();
    return names;
}

// Runs a command to its end; returns its error output when it fails.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished())
        return program + QStringLiteral(": ") + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString();
}

// A small tmpfs on a folder for the life of the object, where the machine
// lets the tests mount one (Linux, as root).
class TmpfsMount
{
public:
    TmpfsMount(const QString &path, const QString &size)
        : path(path)
    {
#ifdef Q_OS_LINUX
        failure = run(QStringLiteral("mount"),
                      { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path });
#else
        Q_UNUSED(size)
        failure = QStringLiteral("tmpfs is Linux only");
#endif
    }
    ~TmpfsMount()
    {
        if (failure.isEmpty())
            run(QStringLiteral("umount"), { path });
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    QString error() const
    {
        return failure;
    }

private:
    QString path;
    QString failure;
};

// The settings file that a refused save must leave as it was.
QByteArray previousFile()
{
    return ConfigWriter::write(alternateRecord(1));
}

} // namespace

void tst_SaveFaults::refused_data()
{
    using Setup = std::function<bool()>;
    QTest::addColumn<Setup>("setup");

    QTest::newRow("no data folder")
        << Setup([] { return writeFile(QStringLiteral("config.ini"), previousFile()); });
    QTest::newRow("data is a file")
        << Setup([] { return writeFile(QStringLiteral("data"), previousFile()); });
    QTest::newRow("data/config.ini is a folder") << Setup([] {
        return QDir().mkpath(QStringLiteral("data/config.ini"))
            && writeFile(QStringLiteral("data/config.ini/config.ini"), previousFile());
    });
}

// A save that cannot be done says so and changes nothing on disk.
void tst_SaveFaults::refused()
{
    using Setup = std::function<bool()>;
    QFETCH(Setup, setup);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(setup());
    const QMap<QString, QByteArray> before = snapshot();

    QString error;
    QVERIFY(!alternateRecord(0).save(&error));
    QVERIFY2(error.contains(QLatin1String(Config::FileName)), qPrintable(error));
    QCOMPARE(snapshot(), before);
}

// Unbuffered writes see the full disk before the commit, so the old file
// is never replaced by a short one.
void tst_SaveFaults::fullDisk()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    const TmpfsMount disk(QDir(folder.path()).filePath(QStringLiteral("data")),
                          QStringLiteral("64k"));
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tmpfs to fill: ") + disk.error()));

    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    QFile filler(QStringLiteral("data/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) { }
    filler.close();
    const QMap<QString, QByteArray> before = snapshot();

    const Config next = alternateRecord(0);
    QString error;
    QVERIFY(!next.save(&error));
    QVERIFY2(error.contains(QLatin1String(Config::FileName)), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), previousFile());
    QCOMPARE(snapshot(), before);

    // Once there is room again, the save goes through.
    QVERIFY(filler.remove());
    QVERIFY2(next.save(&error), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), ConfigWriter::write(next));
    QCOMPARE(strayFiles(), QStringList());
}

// A process that saves in a loop, killed at random moments: the file is
// always one of the two records whole, and what a killed save leaves
// behind goes with the next save.
void tst_SaveFaults::killedWhileSaving()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    const QByteArray first = ConfigWriter::write(alternateRecord(0));
    const QByteArray second = ConfigWriter::write(alternateRecord(1));
    QVERIFY(writeFile(QLatin1String(Config::FileName), first));

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QByteArray context = "random seed " + QByteArray::number(seed);
    QSet<QByteArray> seen;
    int strays = 0;
    for (int kill = 0; kill < 60; ++kill) {
        QProcess hammer;
        hammer.setWorkingDirectory(folder.path());
        hammer.start(buildTreePath(SAVEHAMMER_PATH), QStringList());
        QVERIFY2(hammer.waitForReadyRead(30000), qPrintable(hammer.errorString()));
        QThread::usleep(random.bounded(20000));
        hammer.kill();
        QVERIFY(hammer.waitForFinished());

        const QByteArray file = readFile(QLatin1String(Config::FileName));
        QVERIFY2(file == first || file == second, context.constData());
        seen.insert(file);
        const QStringList left = strayFiles();
        QVERIFY2(left.size() <= 1, qPrintable(left.join(QLatin1Char(' '))));
        strays += int(left.size());
    }
    QCOMPARE(seen.size(), 2);
    if (strays > 0)
        qInfo("%d kills left a temporary file", strays);

    QVERIFY(Config(Config::FileName).save());
    QCOMPARE(strayFiles(), QStringList());
}

// The temporary files of killed saves go; other files that only look alike
// stay.
void tst_SaveFaults::staleTemporariesRemoved()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    const QStringList stale { QStringLiteral("config.ini.tmp"),
                              QStringLiteral("config.ini.tmp.qWeRtY"),
                              QStringLiteral("config.ini.tmp.azerty") };
    const QStringList kept {
        QStringLiteral("autre.ini.qWeRtY"),      QStringLiteral("config.ini.bak"),
        QStringLiteral("config.ini.backup"),     QStringLiteral("config.ini.qWeRtY"),
        QStringLiteral("config.ini.tmp.qWe4tY"), QStringLiteral("config.ini.tmp.qWeRtY1"),
        QStringLiteral("xconfig.ini.tmp.qWeRtY")
    };
    for (const QString &name : stale + kept)
        QVERIFY(writeFile(QStringLiteral("data/") + name, previousFile()));
    QVERIFY(QDir().mkpath(QStringLiteral("data/config.ini.tmp.FoLdEr/sous")));
    QVERIFY(writeFile(QStringLiteral("config.ini.tmp.zXcVbN"), previousFile()));

    QVERIFY(alternateRecord(0).save());
    QStringList left = kept + QStringList { QStringLiteral("config.ini.tmp.FoLdEr") };
    left.sort();
    QCOMPARE(strayFiles(), left);
    QVERIFY(QFile::exists(QStringLiteral("config.ini.tmp.zXcVbN")));
    QVERIFY(QFile::exists(QStringLiteral("data/config.ini.tmp.FoLdEr/sous")));
}

QTEST_GUILESS_MAIN(tst_SaveFaults)
#include "tst_savefaults.moc"
