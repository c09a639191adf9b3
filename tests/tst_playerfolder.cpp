/*
 * Checks the paths that PlayerFolder derives from a game folder: they must lie under one root,
 * differ between two installs and agree for one install under several names. The setup runs first
 * and turns Qt's standard locations into test ones, so that root() is asked for after the switch.
 * The tests then build their games in temporary folders, and one of them also changes the
 * process's working directory and puts it back. The last two cover the making of folders, with the
 * French reasons for a failure, and the short form in which a path is shown.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "settings/playerfolder.h"

// Where the editor keeps its own files: in the player's folder, one folder
// per install of the game, never in the game's folder.
class tst_PlayerFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileIsUnderTheRootAndOutsideTheGame();
    void oneInstallOneFolder();
    void aLinkedSettingsFileSharesItsLock();
    void makeSaysWhyItCannot();
    void shownPathHidesTheHome_data();
    void shownPathHidesTheHome();
};

void tst_PlayerFolder::initTestCase()
{
    // Test mode makes QStandardPaths answer with locations apart from the player's real ones. The
    // two names belong to the setup too, since Qt builds its per-application locations from them.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrenox"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_playerfolder"));
    QVERIFY(!PlayerFolder::root().isEmpty());
}

void tst_PlayerFolder::everyFileIsUnderTheRootAndOutsideTheGame()
{
    QTemporaryDir game;
    const PlayerFolder folder(game.path());
    // The slash ends the prefix at a folder's boundary: without it, a sibling whose name merely
    // begins like the root would pass.
    const QString root = PlayerFolder::root() + QLatin1Char('/');
    const QStringList paths { folder.installFolder(),
                              folder.saveNoteFile(),
                              folder.historyFolder(),
                              PlayerFolder::lockFile(
                                  game.filePath(QStringLiteral("data/config.ini"))),
                              PlayerFolder::profilesFolder(),
                              PlayerFolder::settingsFile() };
    for (const QString &path : paths) {
        QVERIFY2(path.startsWith(root), qPrintable(path));
        QVERIFY2(!path.startsWith(game.path()), qPrintable(path));
    }
    // The game folder's own name closes the install folder's name: for a game in /tmp/abc it ends
    // in "-abc".
    QVERIFY(folder.installFolder().endsWith(QLatin1Char('-') + QDir(game.path()).dirName()));
}

void tst_PlayerFolder::oneInstallOneFolder()
{
    QTemporaryDir parent;
    QVERIFY(QDir(parent.path()).mkpath(QStringLiteral("a/Tavrenox")));
    QVERIFY(QDir(parent.path()).mkpath(QStringLiteral("b/Tavrenox")));
    const QString a = parent.filePath(QStringLiteral("a/Tavrenox"));
    const QString b = parent.filePath(QStringLiteral("b/Tavrenox"));

    // Two installs of one name are kept apart by the hash of their path.
    QVERIFY(PlayerFolder(a).installFolder() != PlayerFolder(b).installFolder());
    // The same install, however it is named, is one folder.
    QCOMPARE(PlayerFolder(a + QStringLiteral("/../Tavrenox/.")).installFolder(),
             PlayerFolder(a).installFolder());
    // Without an argument PlayerFolder stands for the working directory. That directory belongs to
    // the whole process, so it is put back before the comparison, which leaves the function when
    // it fails; later tests would otherwise start in a folder that has been removed.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(a));
    const QString fromWorkingDirectory = PlayerFolder().installFolder();
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(fromWorkingDirectory, PlayerFolder(a).installFolder());
}

void tst_PlayerFolder::aLinkedSettingsFileSharesItsLock()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    QFile target(file);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.close();
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut there, which the game does not follow.
    QSKIP("Windows has shortcuts, not links");
#endif
    const QString link = dir.filePath(QStringLiteral("lien.ini"));
    if (!QFile::link(file, link))
        QSKIP("This file system makes no links");
    // The lock follows the file a link leads to, so two programs that open the settings under
    // different names meet at one lock. The name without a file behind it still gets a lock path
    // of its own.
    QCOMPARE(PlayerFolder::lockFile(link), PlayerFolder::lockFile(file));
    QVERIFY(PlayerFolder::lockFile(file)
            != PlayerFolder::lockFile(dir.filePath(QStringLiteral("autre.ini"))));
}

void tst_PlayerFolder::makeSaysWhyItCannot()
{
    // Neither "un" nor "deux" exists yet: make() has to create the parent as well.
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("un/deux"));
    QVERIFY(PlayerFolder::make(made));
    QVERIFY(QFileInfo(made).isDir());

    // A plain file stands where a folder is wanted. It blocks its own name and also anything below
    // it, two failures with different messages.
    const QString file = dir.filePath(QStringLiteral("fichier"));
    QFile blocker(file);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString reason;
    QVERIFY(!PlayerFolder::make(file, &reason));
    QVERIFY2(reason.contains(QStringLiteral("un fichier porte déjà ce nom")), qPrintable(reason));
    // Emptied so that the second check cannot pass on the first failure's text.
    reason.clear();
    QVERIFY(!PlayerFolder::make(file + QStringLiteral("/dessous"), &reason));
    QVERIFY2(reason.startsWith(QStringLiteral("Le dossier « ")), qPrintable(reason));
}

void tst_PlayerFolder::shownPathHidesTheHome_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");

#ifdef Q_OS_WIN
    const QString home = QStringLiteral("%USERPROFILE%");
#else
    const QString home = QStringLiteral("~");
#endif
    const QString real = QDir::homePath();
    QTest::newRow("the home") << real << home;
    QTest::newRow("below the home") << real + QStringLiteral("/Jeux/data/config.ini")
                                    << home + QStringLiteral("/Jeux/data/config.ini");
    // The home counts as a prefix only up to a separator: with /home/a as home,
    // /home/a2/config.ini is another folder and is shown unchanged.
    QTest::newRow("a name that starts as the home")
        << real + QStringLiteral("2/config.ini") << real + QStringLiteral("2/config.ini");
    QTest::newRow("elsewhere") << QStringLiteral("/opt/jeu/config.ini")
                               << QStringLiteral("/opt/jeu/config.ini");
}

void tst_PlayerFolder::shownPathHidesTheHome()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(PlayerFolder::shownPath(path), shown);
}

QTEST_GUILESS_MAIN(tst_PlayerFolder)
#include "tst_playerfolder.moc"
