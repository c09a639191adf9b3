#include <algorithm>
#include <functional>

#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include "buildtree.h"
#include "configfixtures.h"
#include "fileholder.h"
#include "helperchecks.h"
#include "settings/savenote.h"
#include "standins.h"

#ifdef Q_OS_LINUX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

using namespace ConfigFixtures;

// Saves that cannot be done, are cut short or run side by side: the
// previous settings file must come out of them whole, and a save touches
// the settings file (or the target of its link) and nothing else.
class tst_SaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void fullDisk();
    void readOnlyDisk();
    void diskOutOfFiles();
    void heldAtStart_data();
    void heldAtStart();
    void heldWhileSaving_data();
    void heldWhileSaving();
    void killedWhileSaving();
    void neighboursLeftAlone_data();
    void neighboursLeftAlone();
    void linkStaysALink();
    void permissionsKept_data();
    void permissionsKept();
    void readOnlyFileRefused();
    void attributesKept();
    void savesSideBySide();
    void asOrdinaryUser_data();
    void asOrdinaryUser();
    void playersFileStaysThePlayers();
};

namespace {

// Every entry below the working directory: the bytes and permissions of
// the files, the targets of the links. Nothing but regular files is read.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray entry;
        if (info.isSymLink())
            entry = "<link to " + QFile::encodeName(info.symLinkTarget()) + '>';
        else if (info.isDir())
            entry = "<folder>";
        else if (info.isFile())
            entry
                = readFile(path) + "<mode " + QByteArray::number(int(info.permissions()), 16) + '>';
        else
            entry = "<special>";
        tree.insert(path, entry);
    }
    return tree;
}

// The entries of "data" besides the settings file, sorted.
QStringList strayFiles()
{
    QStringList names = dataEntries();
    names.removeOne(QStringLiteral("config.ini"));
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

// A scratch folder as the working directory, its "data" folder on a small
// tmpfs of the given mount options: a disk to fill or to make read-only.
class SmallDataDisk
{
public:
    explicit SmallDataDisk(const QString &options)
        : made(folder.isValid() && folder.makeDataFolder())
        , disk(made ? dataPath() : QString(), options)
    {
    }

    // Whether the folder and its "data" folder were made.
    bool isValid() const { return made; }
    // Why no tmpfs could be mounted there, or nothing.
    QString error() const { return disk.error(); }
    QString dataPath() const { return QDir(folder.path()).filePath(QStringLiteral("data")); }

private:
    ScratchFolder folder;
    bool made;
    TmpfsMount disk;
};

// What saveonce writes over the previous file.
QByteArray previousFileSavedOnce()
{
    return withValues(previousFile(), { { "[gamma]", "1" } });
}

constexpr QFileDevice::Permissions readOnly
    = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions everyoneReads
    = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The mode bits alone: Qt adds what the current user may do, which for the
// administrator is everything.
QFileDevice::Permissions mode(const QString &fileName)
{
    return QFileInfo(fileName).permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// The user the tests drop to in a child process, and how: Linux, as root,
// with setpriv. Returns why that cannot be done here, or an empty string.
QString ordinaryUserMissing()
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0)
        return QStringLiteral("not root: cannot become another user");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv (util-linux) is missing");
    if (!::getpwnam("nobody") || !::getgrnam("nogroup"))
        return QStringLiteral("no user nobody or group nogroup");
    return QString();
#else
    return QStringLiteral("dropping to an ordinary user is done on Linux only");
#endif
}

// Gives the file or folder to the ordinary user.
bool giveToOrdinaryUser(const QString &path)
{
#ifdef Q_OS_LINUX
    const passwd *user = ::getpwnam("nobody");
    const group *users = ::getgrnam("nogroup");
    return user && users
        && ::chown(QFile::encodeName(path).constData(), user->pw_uid, users->gr_gid) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

struct Outcome
{
    int exitCode = -1;
    QString errors;
};

// Runs the program in the working directory as the ordinary user. The
// program is copied into the folder first, where that user can run it.
Outcome runAsOrdinaryUser(const QString &program)
{
    const QString copy = QFileInfo(program).fileName();
    QFile::remove(copy);
    Outcome outcome;
    if (!QFile::copy(program, copy)) {
        outcome.errors = QStringLiteral("cannot copy ") + program;
        return outcome;
    }
    QProcess process;
    // Its leaks are not what the tests look at, and the suppressions of the
    // sanitizer build may lie where that user cannot read them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                           + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"),
                  { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups"), QStringLiteral("./") + copy });
    if (!process.waitForFinished(60000)) {
        outcome.errors = process.errorString();
        return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return outcome;
}

// A game folder, with an empty "data", that the ordinary user may enter.
bool isOpenToOrdinaryUser(const ScratchFolder &folder)
{
    HELPER_VERIFY(folder.isValid());
    HELPER_VERIFY(folder.makeDataFolder());
    HELPER_VERIFY(QFile::setPermissions(folder.path(),
                                        everyoneReads | QFileDevice::ExeOwner
                                            | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    return true;
}

// A save killed after its new file got its name and before the old file,
// put under that name in its place, was checked and removed leaves one of
// the two behind, named as a save names its new file: the file's name, a
// dot and six letters or digits.
bool isLeftByAKilledSave(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^config\\.ini\\.[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

// Saves a record where the save must be refused: it fails, its message
// holds the words given, and the folder is left exactly as it was.
bool saveRefusedLeavingAllAsItWas(const QString &words)
{
    const QMap<QString, QByteArray> before = snapshot();
    QString error;
    HELPER_VERIFY(!alternateRecord(0).save(&error));
    HELPER_VERIFY2(error.contains(words), qPrintable(error));
    HELPER_COMPARE(snapshot(), before);
    return true;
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
#ifdef Q_OS_LINUX
    QTest::newRow("data/config.ini is a FIFO") << Setup(
        [] { return putStandIn(StandIn::Fifo, QLatin1String(Config::FileName)).isEmpty(); });
#endif
}

// A save that cannot be done says so and changes nothing on disk.
void tst_SaveFaults::refused()
{
    using Setup = std::function<bool()>;
    QFETCH(Setup, setup);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(setup());
    QVERIFY(saveRefusedLeavingAllAsItWas(QLatin1String(Config::FileName)));
}

// Unbuffered writes see the full disk before the commit, so the old file
// is never replaced by a short one.
void tst_SaveFaults::fullDisk()
{
    const SmallDataDisk disk(QStringLiteral("64k"));
    QVERIFY(disk.isValid());
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tmpfs to fill: ") + disk.error()));

    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    QFile filler(QStringLiteral("data/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) { }
    filler.close();
    const QMap<QString, QByteArray> before = snapshot();

    Config next = alternateRecord(0);
    QString error;
    QVERIFY(!next.save(&error));
    QVERIFY2(error.contains(QLatin1String(Config::FileName)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("le disque est plein")), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), previousFile());
    QCOMPARE(snapshot(), before);

    // Once there is room again, the save goes through.
    QVERIFY(filler.remove());
    QVERIFY2(next.save(&error), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), ConfigWriter::write(next));
    QCOMPARE(strayFiles(), QStringList());
}

// A disk mounted read-only refuses the save, and says so in French.
void tst_SaveFaults::readOnlyDisk()
{
    const SmallDataDisk disk(QStringLiteral("64k"));
    QVERIFY(disk.isValid());
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tmpfs to mount: ") + disk.error()));
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    const QString remounted
        = run(QStringLiteral("mount"),
              { QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.dataPath() });
    QVERIFY2(remounted.isEmpty(), qPrintable(remounted));
    QVERIFY(saveRefusedLeavingAllAsItWas(QStringLiteral("le disque est en lecture seule")));
}

// A disk that has bytes left but no room for one more file refuses the new
// file, and the save says so in French.
void tst_SaveFaults::diskOutOfFiles()
{
    const SmallDataDisk disk(QStringLiteral("1m,nr_inodes=8"));
    QVERIFY(disk.isValid());
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no tmpfs to fill: ") + disk.error()));
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    for (int i = 0; i < 100 && writeFile(QStringLiteral("data/f%1").arg(i), "f"); ++i) { }
    const QMap<QString, QByteArray> before = snapshot();

    QString error;
    QVERIFY(!alternateRecord(0).save(&error));
    QVERIFY2(error.contains(QStringLiteral("ne peut plus recevoir de nouveaux fichiers")),
             qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("No space")), qPrintable(error));
    QCOMPARE(snapshot(), before);
}

void tst_SaveFaults::heldAtStart_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("read");
    QTest::newRow("let go within two seconds") << 300 << true;
    QTest::newRow("held longer") << 4000 << false;
}

// On Windows a settings file that another program holds without sharing it
// at start is tried again for two seconds, as a save is; held longer, it is
// a file that cannot be read, and the warning says why in French.
void tst_SaveFaults::heldAtStart()
{
#ifdef Q_OS_WIN
    QFETCH(int, heldMs);
    QFETCH(bool, read);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    FileHolder holder(QLatin1String(Config::FileName));
    QVERIFY(holder.isHolding());
    holder.letGoAfter(std::chrono::milliseconds(heldMs));
    Config config(Config::FileName);
    if (read) {
        QCOMPARE(config.loadError(), QString());
        QCOMPARE(ConfigWriter::write(config), previousFile());
    } else {
        QVERIFY2(
            config.loadError().startsWith(QStringLiteral("il est ouvert dans un autre programme")),
            qPrintable(config.loadError()));
        QCOMPARE(ConfigWriter::write(config), defaultFile());
    }
#else
    QSKIP("Only Windows lets a program hold a file without sharing it");
#endif
}

void tst_SaveFaults::heldWhileSaving_data()
{
    QTest::addColumn<bool>("sharesReading");
    QTest::newRow("shared with nobody") << false;
    QTest::newRow("shared with readers") << true;
}

// A file another program keeps open through the save's tries is left as it
// is, and the save says that it is open in another program, not the
// system's "Access denied".
void tst_SaveFaults::heldWhileSaving()
{
#ifdef Q_OS_WIN
    QFETCH(bool, sharesReading);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    Config next = alternateRecord(0);
    QString error;
    {
        FileHolder holder(QLatin1String(Config::FileName), sharesReading ? FILE_SHARE_READ : 0);
        QVERIFY(holder.isHolding());
        QVERIFY(!next.save(&error));
    }
    QVERIFY2(error.contains(QStringLiteral("il est ouvert dans un autre programme")),
             qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("Access")), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), previousFile());
#else
    QSKIP("Only Windows refuses to replace a file that another program has open");
#endif
}

// A process that saves in a loop, killed at random moments: the file is
// always one of the two records whole. A kill in the instant between naming
// the new file and putting it in place, or between an exchange and the old
// file's removal, leaves that file beside the settings file, until the next
// save or start, which the save's note tells what to remove.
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
        QVERIFY2(left.size() <= kill + 1, qPrintable(left.join(QLatin1Char(' '))));
        for (const QString &name : left) {
            QVERIFY2(isLeftByAKilledSave(name), qPrintable(name));
#ifdef Q_OS_LINUX
            // Linux writes the new file unnamed and names it only once whole;
            // elsewhere a killed save may leave it part written.
            const QByteArray leftover = readFile(QStringLiteral("data/") + name);
            QVERIFY2(leftover == first || leftover == second, qPrintable(name));
#endif
        }
    }
    QCOMPARE(seen.size(), 2);
    if (!strayFiles().isEmpty())
        qInfo("%d kills left a new file behind", int(strayFiles().size()));
    // The next start removes what the last kill left, from the save's note.
    SaveNote::removeLeftoversAtStart(QLatin1String(Config::FileName));
    QCOMPARE(strayFiles(), QStringList());
    const QByteArray last = readFile(QLatin1String(Config::FileName));
    QVERIFY(last == first || last == second);
}

void tst_SaveFaults::neighboursLeftAlone_data()
{
    using Setup = std::function<bool()>;
    QTest::addColumn<Setup>("setup");

    QTest::newRow("config.ini.tmp file")
        << Setup([] { return writeFile(QStringLiteral("data/config.ini.tmp"), previousFile()); });
    QTest::newRow("config.ini.tmp folder") << Setup([] {
        return writeFile(QStringLiteral("data/config.ini.tmp/sous/config.ini"), previousFile());
    });
    // It points out of "data", at a file that must not come to be.
    QTest::newRow("config.ini.tmp dangling link") << Setup([] {
        return QFile::link(QStringLiteral("../dehors.ini"), QStringLiteral("data/config.ini.tmp"));
    });
    QTest::newRow("a file named as a save names its new one") << Setup(
        [] { return writeFile(QStringLiteral("data/config.ini.qWeRtY"), previousFile()); });
}

// The save writes the settings file and nothing else: whatever lies beside
// it stays as it was, and nothing appears outside "data".
void tst_SaveFaults::neighboursLeftAlone()
{
    using Setup = std::function<bool()>;
    QFETCH(Setup, setup);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    QVERIFY(writeFile(QStringLiteral("data/config.ini.backup"), previousFile()));
    QVERIFY(setup());
    QMap<QString, QByteArray> before = snapshot();

    Config next = alternateRecord(0);
    QString error;
    QVERIFY2(next.save(&error), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), ConfigWriter::write(next));
    QMap<QString, QByteArray> after = snapshot();
    const QString settings = QStringLiteral("./") + QLatin1String(Config::FileName);
    QVERIFY(before.remove(settings) && after.remove(settings));
    QCOMPARE(after, before);
}

// A settings file kept elsewhere through a link: the link stays, its target
// gets the new settings and keeps its permissions.
void tst_SaveFaults::linkStaysALink()
{
#ifndef Q_OS_UNIX
    QSKIP("QFile::link makes a shortcut on Windows, which no program follows to open a file");
#endif
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    const QString target = QStringLiteral("synchro/config.ini");
    QVERIFY(writeFile(target, previousFile()));
    QVERIFY(QFile::setPermissions(target, ownerOnly));
    QVERIFY(QFile::link(QStringLiteral("../synchro/config.ini"), QLatin1String(Config::FileName)));
    QMap<QString, QByteArray> before = snapshot();

    Config next = alternateRecord(0);
    QString error;
    QVERIFY2(next.save(&error), qPrintable(error));
    QCOMPARE(readFile(target), ConfigWriter::write(next));
    QCOMPARE(mode(target), ownerOnly);
    QMap<QString, QByteArray> after = snapshot();
    QCOMPARE(after.value(QStringLiteral("./") + QLatin1String(Config::FileName)),
             before.value(QStringLiteral("./") + QLatin1String(Config::FileName)));
    const QString targetEntry = QStringLiteral("./") + target;
    QVERIFY(before.remove(targetEntry) && after.remove(targetEntry));
    QCOMPARE(after, before);
}

void tst_SaveFaults::permissionsKept_data()
{
    QTest::addColumn<QFileDevice::Permissions>("permissions");

    QTest::newRow("0600") << ownerOnly;
    QTest::newRow("0640") << (ownerOnly | QFileDevice::ReadGroup);
    QTest::newRow("0644") << everyoneReads;
    QTest::newRow("0664") << (everyoneReads | QFileDevice::WriteGroup);
}

void tst_SaveFaults::permissionsKept()
{
    QFETCH(QFileDevice::Permissions, permissions);
#ifndef Q_OS_UNIX
    QSKIP("Windows files have no modes for a save to keep, only the read-only flag");
#endif

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    QVERIFY(QFile::setPermissions(QLatin1String(Config::FileName), permissions));

    QString error;
    QVERIFY2(alternateRecord(0).save(&error), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), ConfigWriter::write(alternateRecord(0)));
    QCOMPARE(mode(QLatin1String(Config::FileName)), permissions);
}

// The player made the file read-only: even the administrator's save
// leaves it as it is.
void tst_SaveFaults::readOnlyFileRefused()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    QVERIFY(QFile::setPermissions(QLatin1String(Config::FileName), readOnly));
    QVERIFY(saveRefusedLeavingAllAsItWas(QStringLiteral("le fichier est en lecture seule")));
}

// The player hid the file, or a tool marked it as the system's: the save
// keeps that, and the archive mark.
void tst_SaveFaults::attributesKept()
{
#ifdef Q_OS_WIN
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(QLatin1String(Config::FileName), previousFile()));
    const QString path
        = QDir::toNativeSeparators(QFileInfo(QLatin1String(Config::FileName)).absoluteFilePath());
    const auto *name = reinterpret_cast<const wchar_t *>(path.utf16());
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    QVERIFY(SetFileAttributesW(name, kept));
    if ((GetFileAttributesW(name) & kept) != kept)
        QSKIP("This disk keeps no hidden or system mark");

    QString error;
    QVERIFY2(alternateRecord(0).save(&error), qPrintable(error));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), ConfigWriter::write(alternateRecord(0)));
    QCOMPARE(GetFileAttributesW(name) & kept, kept);
#else
    QSKIP("Only Windows files have hidden, system and archive marks");
#endif
}

// Three editors saving at once each get their own new file: every save
// succeeds, and the settings file is one whole record at every moment.
void tst_SaveFaults::savesSideBySide()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    const QByteArray first = ConfigWriter::write(alternateRecord(0));
    const QByteArray second = ConfigWriter::write(alternateRecord(1));
    QVERIFY(writeFile(QLatin1String(Config::FileName), first));

    QProcess hammers[3];
    for (QProcess &hammer : hammers) {
        hammer.setWorkingDirectory(folder.path());
        hammer.start(buildTreePath(SAVEHAMMER_PATH), { QStringLiteral("300") });
        QVERIFY2(hammer.waitForStarted(), qPrintable(hammer.errorString()));
    }
    int reads = 0;
    for (;;) {
        const QByteArray file = readFile(QLatin1String(Config::FileName));
#ifdef Q_OS_WIN
        // Windows refuses to open a file in the instant it is replaced; what
        // it lets through is whole all the same.
        const bool refused = file.isEmpty();
#else
        const bool refused = false;
#endif
        if (!refused) {
            QVERIFY2(file == first || file == second, file.constData());
            ++reads;
        }
        QCoreApplication::processEvents();
        if (std::all_of(std::begin(hammers), std::end(hammers),
                        [](const QProcess &h) { return h.state() == QProcess::NotRunning; }))
            break;
    }
    for (QProcess &hammer : hammers) {
        QCOMPARE(hammer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(hammer.exitCode() == 0, hammer.readAllStandardError().constData());
    }
    qInfo("the file was read whole %d times during the saves", reads);
    const QByteArray file = readFile(QLatin1String(Config::FileName));
    QVERIFY(file == first || file == second);
    QCOMPARE(strayFiles(), QStringList());
}

namespace {

// Who owns the folder "data" and the settings file, and the file's mode.
struct Setting
{
    bool folderOrdinary; // else the administrator's, 0755
    bool fileOrdinary;
    QFileDevice::Permissions permissions;
    // The file lies in the administrator's folder "synchro", "data" holds a
    // link to it.
    bool linked = false;
};

} // namespace

Q_DECLARE_METATYPE(Setting)

void tst_SaveFaults::asOrdinaryUser_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("reason"); // empty: the save goes through

    QTest::newRow("own file of mode 0600") << Setting { true, true, ownerOnly } << QString();
    QTest::newRow("own file, read-only")
        << Setting { true, true, readOnly } << QStringLiteral("le fichier est en lecture seule");
    QTest::newRow("another's file, unreadable")
        << Setting { true, false, ownerOnly } << QStringLiteral("la lecture en est refusée");
    QTest::newRow("another's file, readable only")
        << Setting { true, false, everyoneReads } << QStringLiteral("l'écriture en est refusée");
    QTest::newRow("own file in another's folder")
        << Setting { false, true, everyoneReads }
        << QStringLiteral("l'écriture dans le dossier « data » est refusée");
    QTest::newRow("own file in another's folder, through a link")
        << Setting { true, true, everyoneReads, true } << QStringLiteral("synchro » est refusée");
}

// The permissions as a player without the administrator's rights meets
// them: a refused save says why and leaves the file as it was; a save that
// goes through keeps the file's mode. Linux only.
void tst_SaveFaults::asOrdinaryUser()
{
    QFETCH(Setting, setting);
    QFETCH(QString, reason);

    const QString missing = ordinaryUserMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    ScratchFolder folder;
    QVERIFY(isOpenToOrdinaryUser(folder));
    const QString fileName
        = setting.linked ? QStringLiteral("synchro/config.ini") : QLatin1String(Config::FileName);
    QVERIFY(writeFile(fileName, previousFile()));
    QVERIFY(QFile::setPermissions(fileName, setting.permissions));
    if (setting.linked)
        QVERIFY(
            QFile::link(QStringLiteral("../synchro/config.ini"), QLatin1String(Config::FileName)));
    if (setting.folderOrdinary)
        QVERIFY(giveToOrdinaryUser(QStringLiteral("data")));
    if (setting.fileOrdinary)
        QVERIFY(giveToOrdinaryUser(fileName));
    const QMap<QString, QByteArray> before = snapshot();

    const Outcome outcome = runAsOrdinaryUser(buildTreePath(SAVEONCE_PATH));
    if (reason.isEmpty()) {
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
        QCOMPARE(readFile(fileName), previousFileSavedOnce());
        QCOMPARE(mode(fileName), setting.permissions);
        QCOMPARE(strayFiles(), QStringList());
        return;
    }
    QVERIFY2(outcome.exitCode == 1, qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(QLatin1String(Config::FileName)), qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(reason), qPrintable(outcome.errors));
    QMap<QString, QByteArray> after = snapshot();
    after.remove(QStringLiteral("./saveonce"));
    QCOMPARE(after, before);
}

// The administrator's save of a player's file (the editor started with the
// administrator's rights) leaves the file the player's: the game and the
// player's own editor, which run as the player, go on saving it. Linux only.
void tst_SaveFaults::playersFileStaysThePlayers()
{
    const QString missing = ordinaryUserMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    ScratchFolder folder;
    QVERIFY(isOpenToOrdinaryUser(folder));
    const QString fileName = QLatin1String(Config::FileName);
    QVERIFY(writeFile(fileName, previousFile()));
    QVERIFY(giveToOrdinaryUser(QStringLiteral("data")));
    QVERIFY(giveToOrdinaryUser(fileName));
    const QFileInfo player(QStringLiteral("data"));

    QString error;
    QVERIFY2(alternateRecord(0).save(&error), qPrintable(error));
    const QFileInfo saved(fileName);
    QCOMPARE(saved.ownerId(), player.ownerId());
    QCOMPARE(saved.groupId(), player.groupId());
    QCOMPARE(mode(fileName), everyoneReads);
    const Outcome outcome = runAsOrdinaryUser(buildTreePath(SAVEONCE_PATH));
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
}

QTEST_GUILESS_MAIN(tst_SaveFaults)
#include "tst_savefaults.moc"
