/*
 * Checks the text of the support report, the windows that show it, and the menu that leads there.
 * The first tests fill a Report::Session by hand and pass it to Report::text, then look at single
 * lines picked out by reportLine; the later ones drive a real ConfigWindow and take the session or
 * the shown text from it. The home folder and its name, set up once in initTestCase, are shared by
 * the tests that require this name to be absent. Tests with relative paths need their scratch or
 * game folder made before the session or window that uses it.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

#include "app/aboutbox.h"
#include "app/report.h"
#include "app/reportwindow.h"
#include "app/toolkittranslation.h"
#include "app/windowmenu.h"
#include "keymap/keymapwindow.h"
#include "screenshottest.h"
#include "settings/gamelocation.h"
#include "windowtest.h"

using namespace ConfigFixtures;

namespace {

// A settings file of the game's form, with a server name that Latin-1 holds.
const QByteArray gameFile = "[debug]\r\n0\r\n[server_tchat]\r\nsalon-\xE9t\xE9\r\n";

// Gives the first line that begins with the label, or a null string when there is none. A
// comparison with an expected line then fails showing an empty value, so callers need no separate
// check that the line exists.
QString reportLine(const QString &report, const QString &start)
{
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

} // namespace

// The report a player copies to ask for help, and the window's menu that
// leads to it and to "À propos". The player's home is a folder of the test's
// own, so that its name is known and must not show.
class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportOfASession();
    void textForms_data();
    void textForms();
    void windowReportsItsWarningsAndRefusedSave();
    void copyPutsTheShownText();
    void menuLeadsToTheOtherWindows();
    void aboutSaysNameVersionAndLicence();

private:
    QTemporaryDir home;
    QString homeName; // the user's name, as the last part of the home folder
};

// QtTest runs this once before the other tests and skips them if a check here fails. HOME has to
// be set before homeName is read at the end.
void tst_Report::initTestCase()
{
    // The screenshots show the buttons as the program has them.
    QVERIFY(ToolkitTranslation::install(QCoreApplication::instance()));
    // Standard locations now lead to separate test folders, so settings or notes stored through
    // them do not mix with the player's own.
    QStandardPaths::setTestModeEnabled(true);
#ifdef Q_OS_WIN
    // Windows names the home by the profile; the temporary folder is in it.
    QVERIFY2(QDir::cleanPath(home.path()).startsWith(QDir::homePath(), Qt::CaseInsensitive),
             qPrintable(home.path()));
#else
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    // Qt takes the home from HOME on Unix; comparing here shows that the change took hold before
    // any test relies on it.
    QCOMPARE(QDir::homePath(), QDir::cleanPath(home.path()));
#endif
    homeName = QDir(QDir::homePath()).dirName();
}

// A session on the copy Windows keeps in the player's folder of a game
// installed outside it, with start warnings and a refused save that name
// paths in and out of the player's home.
void tst_Report::reportOfASession()
{
    // The game lies at the root of the disk, outside the home, so its path must appear in full
    // while the copy's path is shortened.
    const QString game = QDir::rootPath() + QStringLiteral("Jeux du test/Tavrenox-essai");
    const QString copy = GameLocation::virtualStoreCopy(
        game, QDir(home.path()).filePath(QStringLiteral("AppData/Local")));
    QVERIFY(ConfigFixtures::writeFile(copy, gameFile));
    Report::Session session;
    session.gameFolder = game;
    session.settingsFile = copy;
    session.virtualStore = true;
    session.startWarnings
        = { GameLocation::missingGameWarning(game), GameLocation::virtualStoreNote(copy) };
    // Tried but not saved is what makes the report say "refusé". The time is fixed so that the
    // whole line can be compared, down to 10:02:03.
    session.lastSave = { true, false,
                         QStringLiteral("Le fichier « %1 » est en lecture seule.")
                             .arg(QDir::toNativeSeparators(copy)),
                         QDateTime(QDate(2026, 12, 21), QTime(10, 2, 3)) };

    const QString report = Report::text(session, QGuiApplication::primaryScreen());

    // Covers the whole text, so the paths inside the warnings and the refusal must be shortened
    // too, not just the line for the settings file.
    QVERIFY2(!report.contains(homeName), qPrintable(report));
#ifdef Q_OS_WIN
    const QString shownHome = QStringLiteral("%USERPROFILE%");
#else
    const QString shownHome = QStringLiteral("~");
#endif
    // Swaps the home part for its short form by length: with a home of /tmp/x, 6 characters,
    // /tmp/x/AppData/Local becomes ~/AppData/Local.
    const QString shownCopy = QDir::toNativeSeparators(
        shownHome + QDir::fromNativeSeparators(copy).mid(QDir::homePath().size()));
    QCOMPARE(reportLine(report, QStringLiteral("Version : ")), QStringLiteral("Version : 1.0"));
    QVERIFY(reportLine(report, QStringLiteral("Qt : ")).startsWith(QStringLiteral("Qt : 6.")));
    QVERIFY(!reportLine(report, QStringLiteral("Système : ")).isEmpty());
    QVERIFY(reportLine(report, QStringLiteral("Écran : ")).contains(QStringLiteral("pixels")));
    QCOMPARE(reportLine(report, QStringLiteral("Dossier du jeu : ")),
             QStringLiteral("Dossier du jeu : ") + QDir::toNativeSeparators(game));
    QCOMPARE(reportLine(report, QStringLiteral("Fichier de réglages : ")),
             QStringLiteral("Fichier de réglages : ") + shownCopy);
    QVERIFY(reportLine(report, QStringLiteral("Copie de Windows"))
                .endsWith(QStringLiteral("oui, le jeu lit cette copie")));
    // The size counts bytes as they are on disk: 9 + 3 + 16 + 11 = 39 for gameFile, with each é as
    // one byte and each line end as two.
    QCOMPARE(reportLine(report, QStringLiteral("Taille du fichier : ")),
             QStringLiteral("Taille du fichier : %1 octets").arg(gameFile.size()));
    QCOMPARE(reportLine(report, QStringLiteral("Forme du texte : ")),
             QStringLiteral("Forme du texte : Latin-1 (celui du jeu), fins de ligne CR LF "
                            "(celles du jeu)"));
    QVERIFY(reportLine(report, QStringLiteral("  - Le jeu « tavrenox.exe » est introuvable"))
                .contains(QDir::toNativeSeparators(game)));
    QVERIFY(reportLine(report, QStringLiteral("  - Les réglages sont lus"))
                .endsWith(QStringLiteral("« %1 ».").arg(shownCopy)));
    QCOMPARE(reportLine(report, QStringLiteral("Dernier enregistrement : ")),
             QStringLiteral("Dernier enregistrement : refusé à 10:02:03 : Le fichier « %1 » est "
                            "en lecture seule.")
                 .arg(shownCopy));
    // The file's CR LF come out as plain line feeds and its E9 bytes as é. The leading line feed
    // makes sure the section name starts a line.
    QVERIFY(report.contains(QStringLiteral("\n[server_tchat]\nsalon-été\n")));
}

// Each row holds the same section and name in another encoding or with other line ends, so
// textForms can expect the same decoded text from them all. The form column leaves out the label,
// which the test puts in front.
void tst_Report::textForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("form");

    QTest::newRow("UTF-8 with a mark")
        << QByteArray("\xEF\xBB\xBF[server_tchat]\r\nsalon-\xC3\xA9t\xC3\xA9\r\n")
        << "UTF-8 avec marque d'ordre des octets (le jeu lit du Latin-1), fins de ligne CR LF "
           "(celles du jeu)";
    QTest::newRow("UTF-16")
        << ConfigFixtures::utf16(QByteArray("[server_tchat]\r\nsalon-\xE9t\xE9\r\n"))
        << "UTF-16 (le jeu lit du Latin-1), fins de ligne CR LF (celles du jeu)";
    QTest::newRow("line feeds alone") << QByteArray("[server_tchat]\nsalon-\xE9t\xE9\n")
                                      << "Latin-1 (celui du jeu), fins de ligne LF seul";
    // One line ends in CR LF and the other in LF, hence the counts 1 and 1.
    QTest::newRow("mixed line ends")
        << QByteArray("[server_tchat]\r\nsalon-\xE9t\xE9\n")
        << "Latin-1 (celui du jeu), fins de ligne mélangées (1 CR LF, 1 LF seul)";
}

void tst_Report::textForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, form);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(ConfigFixtures::writeFile(QStringLiteral("data/config.ini"), bytes));
    Report::Session session;
    session.gameFolder = folder.path();
    // A relative path, found because ScratchFolder makes its folder the working directory.
    session.settingsFile = QStringLiteral("data/config.ini");

    // No screen is given: the lines checked here depend on the file alone.
    const QString report = Report::text(session, nullptr);
    QCOMPARE(reportLine(report, QStringLiteral("Forme du texte : ")),
             QStringLiteral("Forme du texte : ") + form);
    QVERIFY2(report.contains(QStringLiteral("\n[server_tchat]\nsalon-été\n")), qPrintable(report));
}

// The window gives the report what it said at start and how its last save
// went: here a folder stands where the settings file should, in a folder
// without the game.
void tst_Report::windowReportsItsWarningsAndRefusedSave()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    // Must come before the window is made, so that the start warnings are about this folder.
    QVERIFY(QDir().mkpath(QStringLiteral("data/config.ini")));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.reportSession().lastSave.tried, false);
    QCOMPARE(window.reportSession().startWarnings.size(), 2);
    {
        // The catcher has to be in place before the click, as the refusal's message comes up while
        // the click is handled. The block ends its watch before the session is read.
        MessageCatcher catcher(&window);
        QVERIFY(clickButton(window, QStringLiteral("applyButton")));
        QCOMPARE(catcher.texts.size(), 1);
    }

    // Taken after the click, so that it holds the refused save; the checks above saw the state
    // before it.
    const Report::Session session = window.reportSession();
    QCOMPARE(session.gameFolder, QDir::currentPath());
    QCOMPARE(session.settingsFile, QStringLiteral("data/config.ini"));
    QVERIFY(!session.virtualStore);
    QVERIFY(session.lastSave.tried);
    QVERIFY(!session.lastSave.saved);
    QVERIFY(session.lastSave.reason.contains(QStringLiteral("dossier porte")));
    const QString report = Report::text(session, window.screen());
    // Only the presence of the line is checked, because the time in it is that of the real clock.
    QVERIFY(reportLine(report, QStringLiteral("Dernier enregistrement : refusé à ")).size() > 0);
    QVERIFY(report.contains(QStringLiteral("  - Le jeu « tavrenox.exe » est introuvable")));
    QVERIFY2(!report.contains(homeName), qPrintable(report));
}

void tst_Report::copyPutsTheShownText()
{
    const QString text = QStringLiteral("Version : 1.0\nDossier du jeu : ~/Tavrenox\n");
    ReportWindow window(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.findChild<QPlainTextEdit *>(QStringLiteral("reportText"))->toPlainText(), text);
    // Without this, the same text left from before would let the test pass even if the button did
    // nothing.
    QGuiApplication::clipboard()->clear();
    QVERIFY(clickButton(window, QStringLiteral("copyButton")));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void tst_Report::menuLeadsToTheOtherWindows()
{
    GameFolder folder(gameFile);
    QVERIFY(folder.isValid());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    auto *button = window.findChild<WindowMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(button);
    QCOMPARE(tabs->cornerWidget(), button);
    QVERIFY(button->isVisible());
    // This list keeps the separators, while texts below leaves them out, so positions in the two
    // can differ.
    const QList<QAction *> entries = button->menu()->actions();
    QStringList texts;
    for (const QAction *entry : entries) {
        if (!entry->isSeparator())
            texts << entry->text();
    }
    // The parentheses around the braces keep the preprocessor from taking the commas as separate
    // macro arguments.
    QCOMPARE(texts,
             QStringList({ QStringLiteral("Plan du clavier"), QStringLiteral("Profils…"),
                           QStringLiteral("Copier le rapport…"), QStringLiteral("Historique…"),
                           QStringLiteral("À propos") }));

    entries[0]->trigger();
    auto *map = window.findChild<KeyMapWindow *>();
    QVERIFY(map);
    // Runs the event loop until the window shows or the wait times out.
    QTRY_VERIFY(map->isVisible());

    entries[1]->trigger();
    auto *profiles = window.findChild<QDialog *>(QStringLiteral("profilesWindow"));
    QVERIFY(profiles);
    QTRY_VERIFY(profiles->isVisible());
    profiles->close();
    // A closed window must also be deleted, not just hidden. Deletion may wait for the event loop,
    // hence the repeated try.
    QTRY_VERIFY(!window.findChild<QDialog *>(QStringLiteral("profilesWindow")));

    // Saves first, so that the report opened next has a successful save to tell of and a rewritten
    // file to show.
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    entries[2]->trigger();
    auto *reportWindow = window.findChild<ReportWindow *>();
    QVERIFY(reportWindow);
    QTRY_VERIFY(reportWindow->isVisible());
    const QString report
        = reportWindow->findChild<QPlainTextEdit *>(QStringLiteral("reportText"))->toPlainText();
    // The file as the save wrote it.
    QVERIFY(report.contains(QStringLiteral("\n[server_tchat]\nsalon-été\n")));
    // gameFile has no such section, so finding it proves that the report shows the file after the
    // save and not as it was at start.
    QVERIFY(report.contains(QStringLiteral("\n[keys]\n")));
    QVERIFY(reportLine(report, QStringLiteral("Dernier enregistrement : "))
                .startsWith(QStringLiteral("Dernier enregistrement : réussi à ")));
    QVERIFY(saveScreenshot(reportWindow, QStringLiteral("rapport.png")));
    reportWindow->close();
    QTRY_VERIFY(!window.findChild<ReportWindow *>());

    // Index 5 and not 4: the fifth text is the sixth action, since a separator before it counts
    // here.
    entries[5]->trigger();
    auto *about = window.findChild<AboutBox *>();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    about->close();
    QTRY_VERIFY(!window.findChild<AboutBox *>());
}

void tst_Report::aboutSaysNameVersionAndLicence()
{
    AboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("À propos"));
    QCOMPARE(about.text(), QStringLiteral("Réglages de Tavrenox, version 1.0"));
    // qVersion gives the version of the Qt library in use at run time, so the expected text
    // follows the library.
    QVERIFY(about.informativeText().contains(QStringLiteral("Qt ") + QLatin1String(qVersion())));
    QVERIFY(about.informativeText().contains(QStringLiteral("GNU LGPL version 3")));
    QVERIFY(saveScreenshot(&about, QStringLiteral("a-propos.png")));
}

// Supplies main with an application object, which the widgets and the clipboard need before any
// test runs.
QTEST_MAIN(tst_Report)
#include "tst_report.moc"
