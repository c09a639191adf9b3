/*
 * Checks the store that keeps profiles as .ini files in one folder: which names it takes, what
 * reaches the disk, and how names that differ only in case are treated. Each test gives a
 * ProfileStore its own temporary folder, which is deleted with the QTemporaryDir, so the directory
 * object has to outlive the store's use. Names go through nameProblem, whose sentence save hands
 * back unchanged when it refuses. Results are checked both through the store and by looking at the
 * folder itself.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "configfixtures.h"
#include "profilefixtures.h"
#include "profiles/profilestore.h"

using namespace ConfigFixtures;
using namespace ProfileFixtures;

// The player's profiles, one file each in the editor's folder: a name never
// leaves that folder nor makes a file name that Windows refuses.
class tst_ProfileStore : public QObject
{
    Q_OBJECT

private slots:
    void badNamesAreRefused_data();
    void badNamesAreRefused();
    void aNameStaysInTheFolder_data();
    void aNameStaysInTheFolder();
    void savedListedRenamedRemoved();
    void aNameInAnotherCaseIsTheSameProfile();
};

void tst_ProfileStore::badNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QString() << "Donnez un nom";
    QTest::newRow("blank") << QStringLiteral("   ") << "Donnez un nom";
    // One more than the 64 characters allowed.
    QTest::newRow("too long") << QString(65, QLatin1Char('a')) << "64 caractères au plus";
    for (const char *bad :
         { "a/b", "a\\b", "..", "../config", "a:b", "a*", "a?", "a\"b", "<a>", "a|b" }) {
        // The bad name also serves as the name of its row, so a failure shows which one was let
        // through.
        QTest::newRow(bad) << QString::fromLatin1(bad) << "";
    }
    QTest::newRow("control character") << QStringLiteral("a\tb") << "un caractère de contrôle";
    QTest::newRow("final dot") << QStringLiteral("tournoi.") << "finir par un point";
    QTest::newRow("final blank") << QStringLiteral("tournoi ")
                                 << "finir par un point ni une espace";
    QTest::newRow("hidden") << QStringLiteral(".cache") << "commencer par un point";
    // A device name is refused in either case and with an extension too: "con" and "nul.ini" are
    // as bad as "CON".
    for (const char *device : { "CON", "con", "nul.ini", "Aux", "PRN", "COM1", "lpt9.txt" })
        QTest::newRow(device) << QString::fromLatin1(device) << "Windows réserve";
}

void tst_ProfileStore::badNamesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString problem = ProfileStore::nameProblem(name);
    // nameProblem answers with an empty text for a good name, so a text here is the refusal.
    QVERIFY2(!problem.isEmpty(), qPrintable(name));
    QVERIFY2(problem.contains(reason), qPrintable(problem));

    // Nothing is written, under that name or any other.
    QTemporaryDir folder;
    const ProfileStore store(folder.path());
    QString error;
    QVERIFY(!store.save(name, Profile::of(defaults(), ProfileParts::all()), &error));
    // save must give the same sentence as nameProblem, so a caller may ask either.
    QCOMPARE(error, problem);
    // Hidden entries are listed too; otherwise a file written for ".cache" would go unseen on
    // systems where a leading dot hides it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    // Where "../config" would have landed, one level up, once ".ini" is added.
    QCOMPARE(QDir(folder.path() + QStringLiteral("/..")).exists(QStringLiteral("config.ini")),
             false);
}

// Good names that come close to bad ones: a dot that is not at an end, and "console", which merely
// begins with "con".
void tst_ProfileStore::aNameStaysInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Tournoi");
    QTest::newRow("accents and blanks") << QStringLiteral("Gaucher d'été 2");
    QTest::newRow("dots inside") << QStringLiteral("v1.2");
    QTest::newRow("a device name inside") << QStringLiteral("console");
}

void tst_ProfileStore::aNameStaysInTheFolder()
{
    QFETCH(QString, name);
    QVERIFY(ProfileStore::nameProblem(name).isEmpty());
    QTemporaryDir folder;
    const ProfileStore store(folder.path());
    QString error;
    const Profile profile = Profile::of(playerRecord(), ProfileParts::Touches);
    QVERIFY2(store.save(name, profile, &error), qPrintable(error));
    // The name is kept as typed and ".ini" is added after it, even behind a dot: "v1.2" gives
    // "v1.2.ini".
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList { name + QStringLiteral(".ini") });
    const std::optional<Profile> loaded = store.load(name, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->bytes(), profile.bytes());
}

void tst_ProfileStore::savedListedRenamedRemoved()
{
    QTemporaryDir parent;
    // The folder is made by the first save.
    const ProfileStore store(parent.filePath(QStringLiteral("profils")));
    // A folder that does not exist yet counts as an empty list.
    QCOMPARE(store.list().size(), 0);
    QString error;
    const Profile keys = Profile::of(playerRecord(), ProfileParts::Touches);
    QVERIFY2(store.save(QStringLiteral("ancien"), keys, &error), qPrintable(error));
    QVERIFY2(store.save(QStringLiteral("récent"), keys, &error), qPrintable(error));
    QFile old(parent.filePath(QStringLiteral("profils/ancien.ini")));
    // The file must be open for its time to be set; ReadWrite keeps its contents, where WriteOnly
    // would empty it.
    QVERIFY(old.open(QIODevice::ReadWrite));
    // Two saves in a row may get the same time. A whole day between them makes the order of the
    // list certain.
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-1),
                            QFileDevice::FileModificationTime));
    old.close();
    // A file the editor would not have named is no profile; Windows makes
    // no such file.
#ifndef Q_OS_WIN
    QVERIFY(writeFile(parent.filePath(QStringLiteral("profils/CON.ini")), keys.bytes()));
#endif

    // Asks the store again at each call, so it shows the folder as it is after the latest change.
    auto names = [&store] {
        QStringList list;
        for (const ProfileStore::Entry &entry : store.list())
            list.append(entry.name);
        return list;
    };
    // Newest first, and without CON.ini although its contents are a valid profile.
    QCOMPARE(names(), QStringList({ QStringLiteral("récent"), QStringLiteral("ancien") }));

    // The clash is found despite the case, accented letter included, and the sentence quotes the
    // name as it is stored.
    QVERIFY(!store.rename(QStringLiteral("ancien"), QStringLiteral("RÉCENT"), &error));
    QCOMPARE(error, QStringLiteral("Un profil s'appelle déjà « récent »."));
    QVERIFY(!store.rename(QStringLiteral("ancien"), QStringLiteral("../ancien"), &error));
    // Changing only the case of a profile's own name is no clash with itself.
    QVERIFY2(store.rename(QStringLiteral("ancien"), QStringLiteral("Ancien"), &error),
             qPrintable(error));
    QVERIFY(names().contains(QStringLiteral("Ancien")));
    QVERIFY2(store.remove(QStringLiteral("Ancien"), &error), qPrintable(error));
    QCOMPARE(names(), QStringList { QStringLiteral("récent") });
}

void tst_ProfileStore::aNameInAnotherCaseIsTheSameProfile()
{
    QTemporaryDir folder;
    const ProfileStore store(folder.path());
    QString error;
    QVERIFY(
        store.save(QStringLiteral("Tournoi"), Profile::of(defaults(), ProfileParts::Son), &error));
    // existing gives back the stored spelling, not the one asked for.
    QCOMPARE(store.existing(QStringLiteral("TOURNOI")), QStringLiteral("Tournoi"));
    const Profile newer = Profile::of(playerRecord(), ProfileParts::Son);
    QVERIFY(store.save(QStringLiteral("TOURNOI"), newer, &error));
    // On a file system that tells cases apart, a plain write would have left two files here.
    QCOMPARE(store.list().size(), 1);
    // Loaded by the listed name, so the check holds whichever spelling the second save keeps.
    QCOMPARE(store.load(store.list().first().name, &error)->bytes(), newer.bytes());
}

QTEST_GUILESS_MAIN(tst_ProfileStore)
#include "tst_profilestore.moc"
