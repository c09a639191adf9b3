/*
 * Drives a real settings window through its widgets, found by object name, and judges it by the
 * bytes left in data/config.ini, the messages caught and what stays visible. Files the window
 * should find at start are put in place before it is built; another program's changes and faults
 * at saving come after. A MessageCatcher is set up before the click whose messages are counted.
 * Paths are relative to the current folder, so the tests rely on the game folder of the base
 * class. Effects that come later, such as the notice fading or the window closing after the game,
 * are awaited with the QTRY macros.
 */
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "gamefoldertest.h"
#include "helperchecks.h"
#include "icon/appicon.h"
#include "standins.h"
#include "windowtest.h"

using namespace ConfigFixtures;

namespace {

// Serves both as the path, resolved against the current folder, and as the text looked for in
// messages, which therefore have to name the file with a forward slash.
constexpr QLatin1String settingsFile("data/config.ini");
constexpr QLatin1String gameFile("tavrenox.exe");

// The default file once the brightness slider has been moved to 2.
QByteArray defaultFileWithGamma2()
{
    return settingsText({ { "[gamma]", "2" } });
}

// Moves the brightness slider; false when the window has none.
bool setGamma(ConfigWindow &window, int value)
{
    auto *slider = window.findChild<QSlider *>(QStringLiteral("gammaSlider"));
    HELPER_VERIFY(slider);
    // The slider signals a new value only when it differs from the one shown. The default is 5, so
    // the tests move it to 2 to be sure that the record changes.
    slider->setValue(value);
    return true;
}

// Two ways to make a save fail: the "data" folder is gone, or a folder has the name of the
// settings file.
enum class Fault { MissingFolder, FolderInPlace };
// FolderInPlace tells a check for a program apart from a check that only asks whether the name
// exists.
enum class GameProgram { Present, Missing, FolderInPlace };
enum class Closing { Cancel, Close, WindowSystem };

} // namespace

// addColumn() and QFETCH know a type by its metatype. The macro has to stand at global scope,
// after the enums and before the first table that uses them.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(GameProgram)
Q_DECLARE_METATYPE(Closing)

class tst_ConfigWindow : public GameFolderTest
{
    Q_OBJECT

private slots:

    void tabs();
    void actionButtons_data();
    void actionButtons();
    void bottomRowPushedRight();
    void narrowedWindowScrollsNoPageSideways_data();
    void narrowedWindowScrollsNoPageSideways();
    void warningWithoutGameFolder_data();
    void warningWithoutGameFolder();

    void applyWithoutFileWritesDefaults();
    void applyAgainWritesSameBytes();
    void applyShowsItSaved_data();
    void applyShowsItSaved();
    void saveAndQuitWritesAndCloses();
    void closingWithoutSavingKeepsFile_data();
    void closingWithoutSavingKeepsFile();
    void buildingChangesNothing_data();
    void buildingChangesNothing();
    void saveShowsAnotherProgramsChanges();
    void saveNoteNamesTheSettings();

    void refusedSave_data();
    void refusedSave();
    void noStartWarningOnAFileThatReads_data();
    void noStartWarningOnAFileThatReads();
    void unreadableFileWarnsAndIsKept_data();
    void unreadableFileWarnsAndIsKept();
    void convertedFileIsSaidOnce();
    void virtualStoreCopyIsEdited();

    void gameStartsAfterSavingAndWindowClosesAfterIt();
    void gameThatCannotStartIsReported_data();
    void gameThatCannotStartIsReported();
    void gameOnPathIsNotStarted();
};

void tst_ConfigWindow::tabs()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The game folder of the test is no "Tavrenox": its name follows.
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Réglages de Tavrenox — ") + QDir(gameFolder().path()).dirName());
    // The icon may offer further sizes; the loop only requires that none of those listed in
    // AppIcon is absent.
    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    for (const int size : AppIcon::sizes)
        QVERIFY2(iconSizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("divers"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("touches"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("armes"));
    QCOMPARE(tabs->currentIndex(), 0);
}

void tst_ConfigWindow::actionButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximumWidth");

    QTest::newRow("save and play") << "saveAndPlayButton"
                                   << "Enregistrer et jouer" << 200;
    QTest::newRow("save and quit") << "saveAndQuitButton"
                                   << "Enregistrer" << 100;
    QTest::newRow("apply") << "applyButton"
                           << "Appliquer" << 100;
    QTest::newRow("cancel") << "cancelButton"
                            << "Annuler" << 100;
}

void tst_ConfigWindow::actionButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, maximumWidth);

    // The window is not shown: text and maximum width are set when it is built and do not depend
    // on the layout having run.
    ConfigWindow window;
    auto *button = window.findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->maximumWidth(), maximumWidth);
}

void tst_ConfigWindow::bottomRowPushedRight()
{
    ConfigWindow window;
    const int extra = 300;
    // The window is made 300 pixels wider than it asks for, so that the place where the layout
    // puts spare width can be measured.
    window.resize(window.sizeHint().width() + extra, window.sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const char *const leftToRight[]
        = { "saveAndPlayButton", "saveAndQuitButton", "applyButton", "cancelButton" };
    QList<QRect> rects;
    for (const char *name : leftToRight) {
        // geometry() is relative to the button's parent. The comparison with the window's contents
        // below therefore needs the buttons to be direct children of the window.
        auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        rects.append(button->geometry());
    }
    // QRect::right() is the last column inside the rectangle, so a strict comparison is enough to
    // show that neighbours do not overlap.
    for (int i = 1; i < rects.size(); ++i)
        QVERIFY2(rects[i - 1].right() < rects[i].left(), leftToRight[i]);

    // Both sides use the same inclusive right(), so they are equal exactly when the last button
    // touches the inner edge of the layout's margin.
    const QRect contents = window.rect().marginsRemoved(window.layout()->contentsMargins());
    QCOMPARE(rects.last().right(), contents.right());
    // If the buttons grew or the gaps between them widened, they would take part of the 300 pixels
    // and the space on the left would come out smaller.
    QVERIFY2(rects.first().left() - contents.left() >= extra,
             "the extra width belongs left of the row");
}

void tst_ConfigWindow::narrowedWindowScrollsNoPageSideways_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("low"); // too short for the page: it scrolls up and down

    // Three tabs at two heights make six rows. A page added to the window needs this bound raised,
    // and tabs() fails until its count is raised too.
    for (int tab = 0; tab < 3; ++tab) {
        QTest::addRow("tab %d, tall", tab) << tab << false;
        QTest::addRow("tab %d, short", tab) << tab << true;
    }
}

// However narrow the player makes the window, each page shows its whole
// width, beside its vertical bar where it has one.
void tst_ConfigWindow::narrowedWindowScrollsNoPageSideways()
{
    QFETCH(int, tab);
    QFETCH(bool, low);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
    // One pixel is less than the layout allows, so the window stops at its minimum width. The
    // height of 300 is what forces the vertical bar.
    window.resize(1, low ? 300 : window.sizeHint().height());
    // The window system may apply a resize later, so the sizes and bars are awaited and not read
    // at once.
    QTRY_COMPARE(window.width(), window.minimumWidth());
    QScrollArea *area = pageArea(window);
    QVERIFY(area);
    // The vertical bar takes width from the page, which makes the short window the harder case.
    // Its presence is checked first so that the row really tests that case.
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), low);
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    // A hidden horizontal bar alone proves little, since a bar can be switched off while the page
    // is still cut. The widths show that the page fits.
    QVERIFY2(area->widget()->width() <= area->viewport()->width(),
             qPrintable(QStringLiteral("a page of %1 in a view of %2")
                            .arg(area->widget()->width())
                            .arg(area->viewport()->width())));
}

void tst_ConfigWindow::warningWithoutGameFolder_data()
{
    QTest::addColumn<GameProgram>("game");
    QTest::newRow("in the game folder") << GameProgram::Present;
    QTest::newRow("no game") << GameProgram::Missing;
    QTest::newRow("a folder called tavrenox.exe") << GameProgram::FolderInPlace;
}

// Started outside the game's folder, even from one with a "data" folder of
// its own, the window says where it looked, above the pages.
void tst_ConfigWindow::warningWithoutGameFolder()
{
    QFETCH(GameProgram, game);
    // The game folder comes with a game program, so Present needs no preparation and the two other
    // cases begin by removing it.
    if (game != GameProgram::Present)
        QVERIFY(QFile::remove(gameFile));
    if (game == GameProgram::FolderInPlace)
        QVERIFY(QDir().mkdir(gameFile));

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *warning = window.findChild<QLabel *>(QStringLiteral("startWarning"));
    QVERIFY(warning);
    // With the game in place the label must be empty as well as hidden, and the checks on its
    // wording below do not apply.
    if (game == GameProgram::Present) {
        QVERIFY(!warning->isVisible());
        QVERIFY(warning->text().isEmpty());
        return;
    }
    QVERIFY(warning->isVisible());
    // The path is compared with the separators of the system, because that is how the warning
    // shows it to the player.
    const QString folderShown = QStringLiteral("« ") + QDir::toNativeSeparators(QDir::currentPath())
        + QStringLiteral(" »");
    QVERIFY2(warning->text().contains(folderShown), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(QStringLiteral("Lancez l'éditeur depuis le dossier du jeu")),
             qPrintable(warning->text()));
    // One line, above the pages.
    QVERIFY(!warning->text().contains(QLatin1Char('\n')));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    // mapTo() brings both positions into the window's coordinates, so the check holds whatever the
    // parents of the two widgets are: the label's lower edge may touch the tabs but not pass their
    // top.
    QVERIFY(warning->mapTo(&window, QPoint(0, warning->height())).y()
            <= tabs->mapTo(&window, QPoint(0, 0)).y());
    // The warning does not keep the window from working: the page still shows the default
    // brightness.
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("gammaSlider"))->value(), 5);
}

void tst_ConfigWindow::applyWithoutFileWritesDefaults()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);

    QVERIFY(clickButton(window, QStringLiteral("applyButton")));

    // No file existed and no widget was moved, so the save has to produce the default file byte
    // for byte.
    QCOMPARE(readFile(settingsFile), defaultFile());
    QVERIFY(window.isVisible());
    QVERIFY(messages.texts.isEmpty());
}

void tst_ConfigWindow::applyAgainWritesSameBytes()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    QVERIFY(setGamma(window, 2));

    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QVERIFY(window.isVisible());
    const QByteArray first = readFile(settingsFile);
    // With the first file removed, the second comparison can only succeed if the second click
    // writes a whole new file.
    QVERIFY(QFile::remove(settingsFile));

    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QVERIFY(window.isVisible());
    QCOMPARE(readFile(settingsFile), first);
    // Compared with the known text too, because two wrong or empty files would also be equal to
    // each other.
    QCOMPARE(first, defaultFileWithGamma2());
    QVERIFY(messages.texts.isEmpty());
}

void tst_ConfigWindow::applyShowsItSaved_data()
{
    QTest::addColumn<int>("key"); // 0: a click
    QTest::addColumn<int>("modifiers");
    QTest::newRow("click") << 0 << int(Qt::NoModifier);
    QTest::newRow("Return on the focused button") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's Enter arrives with its own key code and the keypad modifier, so it is a
    // separate case from Return.
    QTest::newRow("keypad Enter on the focused button")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// "Appliquer" says beside the buttons, for about two seconds and without a
// dialog, that the file was written; the buttons do not move meanwhile.
void tst_ConfigWindow::applyShowsItSaved()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    auto *notice = window.findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    auto *apply = window.findChild<QPushButton *>(QStringLiteral("applyButton"));
    // Taken before the click, to be compared while the notice is visible: a notice that took room
    // in the row would push the button aside.
    const QRect before = apply->geometry();

    QElapsedTimer clock;
    if (key == 0) {
        QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    } else {
        // A widget gets the keyboard focus only in an active window, and activation may take a
        // moment, hence the wait below before the key is sent.
        window.activateWindow();
        apply->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), apply);
        // The key goes to the window, not to the button, so Qt has to deliver it through the focus
        // as it does for a real key press.
        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // The clock starts after the click, when the notice is already running, so it measures a
    // little less than the full time. The lower limit of 1500 ms leaves room for that in a notice
    // of about two seconds.
    clock.start();
    QCOMPARE(readFile(settingsFile), defaultFile());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Enregistré"));
    QCOMPARE(apply->geometry(), before);
    QVERIFY(messages.texts.isEmpty());
    QVERIFY(window.isVisible());

    // The upper limit is generous for slow machines; a notice that never goes away fails here.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 4000);
    QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
}

void tst_ConfigWindow::saveAndQuitWritesAndCloses()
{
    // The file is there from the start, so this covers replacing an existing file, where the tests
    // of "Appliquer" start without one.
    QVERIFY(writeFile(settingsFile, defaultFile()));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    QVERIFY(setGamma(window, 2));

    QVERIFY(clickButton(window, QStringLiteral("saveAndQuitButton")));

    QCOMPARE(readFile(settingsFile), defaultFileWithGamma2());
    QVERIFY(!window.isVisible());
    QVERIFY(messages.texts.isEmpty());
}

void tst_ConfigWindow::closingWithoutSavingKeepsFile_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Annuler") << Closing::Cancel;
    QTest::newRow("QWidget::close") << Closing::Close;
    // The way the title bar's close button arrives.
    QTest::newRow("close event of the window system") << Closing::WindowSystem;
}

void tst_ConfigWindow::closingWithoutSavingKeepsFile()
{
    QFETCH(Closing, closing);

    QVERIFY(writeFile(settingsFile, defaultFile()));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Leaves an unsaved change behind, so that a window which saved on closing would alter the
    // file and be noticed.
    QVERIFY(setGamma(window, 2));

    switch (closing) {
    case Closing::Cancel:
        QVERIFY(clickButton(window, QStringLiteral("cancelButton")));
        break;
    case Closing::Close:
        // close() returns false when the window refuses the close event, so a window that stayed
        // open because of unsaved changes would fail here.
        QVERIFY(window.close());
        break;
    case Closing::WindowSystem:
        QVERIFY(window.windowHandle());
        // Closing the QWindow sends the event through the platform window and not straight to the
        // widget, so it takes a different path from the case above.
        QVERIFY(window.windowHandle()->close());
        break;
    }

    QVERIFY(!window.isVisible());
    QCOMPARE(readFile(settingsFile), defaultFile());
}

void tst_ConfigWindow::buildingChangesNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    // Values that the widgets cannot show as they are: a resolution that is
    // only found by its pixel count, depths, rates and a sensitivity outside
    // the spin boxes and sliders, a crosshair and sizes, models and volumes
    // outside their lists, key codes no key button holds, a Latin-1 host.
    const QByteArray odd = "[debug]\r\nTRUE\r\n"
                           "[gamma]\r\n0\r\n"
                           "[display]\r\n600,800,0,30,200,true,false\r\n"
                           "[keys]\r\n0,300,-1,65,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,"
                           "113,112,122,82,49,50,51,52,53,54,55,13,9,84,59\r\n"
                           "[server_xml]\r\nserveur-\xe9t\xe9.fr\r\n"
                           "[server_tchat]\r\n127.0.0.1\r\n"
                           "[mouse]\r\n300\r\n"
                           "[music_on]\r\nfalse\r\n"
                           "[viseur]\r\n0,7,true,false\r\n"
                           "[armes]\r\n9,-1,3,2,1,0,4\r\n"
                           "[sound]\r\n150,-5\r\n";
    // The one difference is the flag: the reader accepts "TRUE" and the writer puts "true". The
    // replacement works on a copy because replace() changes the array it is called on.
    QTest::newRow("out of range values") << odd << QByteArray(odd).replace("TRUE", "true");

    // Everything in excess has to vanish: "[Display]" and 5 come after the two volumes, "extra"
    // and 9 after the seven display values, 70 and 71 after the 34 keys, and the last 3 after the
    // seven weapons.
    QTest::newRow("comments and unknown tokens")
        << QByteArray("// réglages\n"
                      "[sound]\n80 90 [Display] 5\n"
                      "[display]\n1024=768,32,75,85,false,true,extra,9\n"
                      "[music_on]\nFALSE\n"
                      "[keys]\n90,83,68,81,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,113,112,"
                      "122,82,49,50,51,52,53,54,55,13,9,84,59,70,71\n"
                      "[armes]\n1,2,3,0,1,2,3,3\n")
        << defaultFile()
               .replace("640,480,0,60,60,false,false", "1024,768,32,75,85,false,true")
               .replace("[music_on]\r\ntrue", "[music_on]\r\nfalse")
               .replace("0,0,0,0,0,0,0", "1,2,3,0,1,2,3")
               .replace("100,100", "80,90");
}

void tst_ConfigWindow::buildingChangesNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    QVERIFY(writeFile(settingsFile, file));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);

    // Saves without touching a widget. If filling the widgets wrote back to the record, limited
    // values would reach the file: the sensitivity 300 would become 240, the end of its slider.
    QVERIFY(clickButton(window, QStringLiteral("saveAndQuitButton")));

    QCOMPARE(readFile(settingsFile), saved);
    QVERIFY(messages.texts.isEmpty());
}

// The save's line names the settings it took from another program, as many
// as its room holds, and counts the others; the whole list is in its
// tooltip wherever the line shows less.
void tst_ConfigWindow::saveNoteNamesTheSettings()
{
    QVERIFY(writeFile(settingsFile, defaultFile()));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *note = window.findChild<QLabel *>(QStringLiteral("saveNote"));
    QVERIFY(note);
    // The player's own change is not in the other program's file, so the line must not name the
    // brightness among the settings it took.
    QVERIFY(setGamma(window, 2));
    // Six settings: the mouse, the crosshair and its size, the music, and
    // the keys of Sauter and Tirer.
    QList<int> keys = defaultKeys();
    // Indexes 4 and 6 are the keys the note calls Sauter and Tirer. Together with the four
    // settings named one by one they make the six.
    keys[4] = 67;
    keys[6] = 2;
    // Written after the window has read the default file, so that the save finds these values
    // changed by someone else. The two numbers of [viseur] count as two settings, the crosshair
    // and its size.
    QVERIFY(writeFile(settingsFile,
                      withValues(defaultFile(),
                                 { { "[mouse]", "90" },
                                   { "[viseur]", "4,1,false,true" },
                                   { "[music_on]", "false" },
                                   { "[keys]", keysLine(keys) } })));
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    const QString whole = QStringLiteral(
        "Le fichier « data/config.ini » avait été changé par un autre programme : ses "
        "changements ont été gardés (la sensibilité de la souris, la musique, le viseur, la "
        "taille du viseur et 2 touches : Sauter, Tirer).");

    // Where the window holds the pages whole, the line names every setting.
    window.resize(1100, 1000);
    // Wrapping and text follow the new size through events, so they are awaited before the exact
    // wording is compared.
    QTRY_VERIFY(note->isVisible() && note->wordWrap());
    QTRY_COMPARE(note->text(), whole);
    // The tooltip stays empty while the line already says everything; it is filled only when names
    // are left out.
    QCOMPARE(note->toolTip(), QString());

    // Narrow, it names fewer and counts the rest.
    note->setFixedWidth(400);
    QTRY_VERIFY(note->text() != whole);
    // However many names are dropped, the sentence still has to end with a count and its closing
    // bracket, not in the middle of a name.
    QVERIFY2(note->text().endsWith(QStringLiteral("touches).")), qPrintable(note->text()));
    QCOMPARE(note->toolTip(), whole);
    // setFixedWidth() set the minimum and the maximum. Both are released, since otherwise the
    // label would stay at 400 pixels and the next part would not measure the room the layout gives
    // it.
    note->setMinimumWidth(0);
    note->setMaximumWidth(QWIDGETSIZE_MAX);

    // Where the window is too low for the pages, the line keeps to one line,
    // with as many names as it holds.
    window.resize(window.width(), 450);
    QTRY_VERIFY(!note->wordWrap());
    QCOMPARE(note->toolTip(), whole);
    // A QLabel keeps its margin free on both sides of the text, so twice the margin is taken off
    // the contents to get the width the words can use.
    const int room = note->contentsRect().width() - 2 * note->margin();
    // Measured with the label's own font, so a line that would be cut off at the right edge fails
    // whatever font the system has.
    QVERIFY2(note->fontMetrics().horizontalAdvance(note->text()) <= room, qPrintable(note->text()));
    QVERIFY2(note->text().startsWith(QStringLiteral("Le fichier « data/config.ini » avait été "
                                                    "changé par un autre programme")),
             qPrintable(note->text()));
}

// A save that keeps another program's changes shows them and says so, and
// putting them into the widgets runs no slot that changes the record.
void tst_ConfigWindow::saveShowsAnotherProgramsChanges()
{
    QVERIFY(writeFile(settingsFile, defaultFile()));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    auto *note = window.findChild<QLabel *>(QStringLiteral("saveNote"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    // Changed before the other program writes, so the save has to join two sets of changes: the
    // player's brightness and the five sections below.
    QVERIFY(setGamma(window, 2));

    // A sensitivity beyond the slider's range, which it can only show clamped.
    const QByteArray other = withValues(defaultFile(),
                                        { { "[mouse]", "300" },
                                          { "[display]", "1024,768,16,60,60,false,true" },
                                          { "[armes]", "0,2,0,0,0,0,0" },
                                          { "[server_xml]", "xml.exemple.fr" },
                                          { "[keys]", keysLine({ 65 }) } });
    QVERIFY(writeFile(settingsFile, other));
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    // The expected file is the other program's with the player's single change on top, since the
    // two sides touched different settings.
    const QByteArray merged = withValues(other, { { "[gamma]", "2" } });
    QCOMPARE(lines(readFile(settingsFile)), lines(merged));
    QVERIFY(messages.texts.isEmpty());
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("changé par un autre programme")),
             qPrintable(note->text()));

    // The slider stops at 240 while its label shows 300: the label tells the record's real value,
    // which the slider cannot show.
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("msensSlider"))->value(), 240);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("msensValue"))->text(),
             QStringLiteral("300"));
    // 1024 x 768 is found in the list by its size, and 65 appears on the button below as the
    // letter A: the widgets show the new values in their own form.
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("resolutionCombo"))->currentIndex(), 2);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("bppSpin"))->value(), 16);
    QVERIFY(window.findChild<QCheckBox *>(QStringLiteral("fullscreenCheck"))->isChecked());
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("armeCombo1"))->currentIndex(), 2);
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("serverEdit"))->text(),
             QStringLiteral("xml.exemple.fr"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("avancer"))->text(),
             QStringLiteral("A"));

    // Saved again, the record is what it was: the widgets changed nothing.
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    // If the slider's 240 had gone back into the record when the widgets were filled, this second
    // save would write 240 in place of 300. The note is hidden because the file is as the first
    // save left it.
    QCOMPARE(readFile(settingsFile), merged);
    QVERIFY(!note->isVisible());
}

void tst_ConfigWindow::refusedSave_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");

    // The first name only labels the row; the second is the object name by which the button is
    // found. Three buttons with two faults give six rows.
    const struct
    {
        const char *row;
        const char *name;
    } buttons[] = { { "Appliquer", "applyButton" },
                    { "Enregistrer", "saveAndQuitButton" },
                    { "Enregistrer et jouer", "saveAndPlayButton" } };
    for (const auto &button : buttons) {
        QTest::addRow("%s, no data folder", button.row)
            << button.name << Fault::MissingFolder << "introuvable";
        QTest::addRow("%s, folder in place of the file", button.row)
            << button.name << Fault::FolderInPlace << "dossier porte";
    }
}

void tst_ConfigWindow::refusedSave()
{
    QFETCH(QString, button);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    const QString gameRan = QStringLiteral("game-ran");
    if (shellScripts)
        QVERIFY(writeGame(gameFile, "touch " + gameRan.toLatin1() + "\n"));

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    QVERIFY(setGamma(window, 2));

    // The fault is made after the window has opened, so the start goes normally and only the save
    // meets it. The file does not exist at this point, which leaves its name free for the folder.
    if (fault == Fault::MissingFolder)
        QVERIFY(QDir(QStringLiteral("data")).removeRecursively());
    else
        QVERIFY(QDir().mkdir(settingsFile));

    QVERIFY(clickButton(window, button));

    // Exactly one message: a second one would mean that the failure was reported twice or that a
    // later step went on and failed as well.
    QCOMPARE(messages.texts.size(), 1);
    const QString text = messages.texts.first();
    QVERIFY2(text.contains(settingsFile), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(gameRan));
    QVERIFY2(!window.findChild<QLabel *>(QStringLiteral("notice"))->isVisible(),
             "a refused save was shown as done");

    // Undoes the fault with the same window still open, to show that a refused save can simply be
    // tried again.
    if (fault == Fault::MissingFolder)
        QVERIFY(QDir().mkdir(QStringLiteral("data")));
    else
        QVERIFY(QDir().rmdir(settingsFile));

    QVERIFY(clickButton(window, QStringLiteral("saveAndQuitButton")));

    // The count is still that of the refused save: the one that succeeded added no message.
    QCOMPARE(messages.texts.size(), 1);
    // The brightness of 2 was set before the refusal, so its presence in the file shows that the
    // failed save lost nothing of what the player entered.
    QCOMPARE(readFile(settingsFile), defaultFileWithGamma2());
    QVERIFY(!window.isVisible());
}

void tst_ConfigWindow::noStartWarningOnAFileThatReads_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("missing file") << false;
    QTest::newRow("file that reads") << true;
}

void tst_ConfigWindow::noStartWarningOnAFileThatReads()
{
    QFETCH(bool, withFile);

    if (withFile)
        QVERIFY(writeFile(settingsFile, defaultFileWithGamma2()));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *warning = window.findChild<QLabel *>(QStringLiteral("startWarning"));
    QVERIFY(warning);
    // isHidden() asks about the label itself, where isVisible() would also be false if only a
    // parent were hidden.
    QVERIFY(warning->isHidden());
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("virtualStoreNote"))->isHidden());
}

void tst_ConfigWindow::unreadableFileWarnsAndIsKept_data()
{
    addUnreadableSettingsRows();
}

// The window opens at once on the defaults with a warning that names the
// file and the reason, and every saving button refuses to replace the file.
void tst_ConfigWindow::unreadableFileWarnsAndIsKept()
{
    QFETCH(StandIn, standIn);
    QFETCH(QString, reason);

    const QString failure = putStandIn(standIn, settingsFile);
    if (!failure.isEmpty())
        QSKIP(qPrintable(failure));
    // Remembered so that the end of the test can tell whether the entry of that name was replaced
    // by something of another kind.
    const QString before = entryKind(settingsFile);
    const QString gameRan = QStringLiteral("game-ran");
    if (shellScripts)
        QVERIFY(writeGame(gameFile, "touch " + gameRan.toLatin1() + "\n"));

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    auto *warning = window.findChild<QLabel *>(QStringLiteral("startWarning"));
    QVERIFY(warning);
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(settingsFile), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(reason), qPrintable(warning->text()));
    QVERIFY(!warning->text().contains(QLatin1Char('\n')));
    QVERIFY(setGamma(window, 2));

    // All three clicks go to the same window, which works only because a refused save leaves it
    // open even for the two buttons that otherwise close or hide it.
    for (const char *button : { "applyButton", "saveAndQuitButton", "saveAndPlayButton" })
        QVERIFY(clickButton(window, QLatin1String(button)));

    // One message for each click. The warning shown at the start is a label in the window and is
    // not counted here.
    QCOMPARE(messages.texts.size(), 3);
    for (const QString &text : std::as_const(messages.texts)) {
        QVERIFY2(text.contains(settingsFile), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("pas remplacé")), qPrintable(text));
    }
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(gameRan));
    QCOMPARE(entryKind(settingsFile), before);
}

// A file in UTF-16 opens on its settings; the warning says once that it was
// converted, and the save writes the game's own form.
void tst_ConfigWindow::convertedFileIsSaidOnce()
{
    const QByteArray settings = withLine(defaultFile(), "[gamma]", "3");
    QVERIFY(writeFile(settingsFile, utf16(settings)));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    auto *warning = window.findChild<QLabel *>(QStringLiteral("startWarning"));
    QVERIFY(warning->isVisible());
    // Counted, not just searched for, so that a conversion reported twice within the warning
    // fails.
    QCOMPARE(warning->text().count(QStringLiteral("UTF-16")), 1);
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("gammaSlider"))->value(), 3);

    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    // Nothing was changed in the window, so the saved bytes must be the text as it was before
    // utf16() converted it.
    QCOMPARE(readFile(settingsFile), settings);
    QVERIFY(messages.texts.isEmpty());
}

// Where Windows keeps a copy of the settings file for the player, the game
// reads that copy: so does the window, which says so, and it saves there.
void tst_ConfigWindow::virtualStoreCopyIsEdited()
{
#ifdef Q_OS_WIN
    const QTemporaryDir appData;
    QVERIFY(appData.isValid());
    const QByteArray previous = qgetenv("LOCALAPPDATA");
    // QVERIFY leaves the function on failure, so the variable is put back by a guard and not by a
    // last line that might not be reached. The guard refers to the saved value, which therefore
    // has to be declared before it.
    const auto restore = qScopeGuard([&previous] { qputenv("LOCALAPPDATA", previous); });
    // Set before the window is built, because the window looks for the copy when it starts.
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(appData.path()).toLocal8Bit());
    QVERIFY(writeFile(settingsFile, defaultFile()));
    const QString copy = GameLocation::virtualStoreCopy(QDir::currentPath(), appData.path());
    // The two files differ in brightness, 7 here and 5 in the game folder, so the slider shows
    // which of them was read.
    QVERIFY(writeFile(copy, settingsText({ { "[gamma]", "7" } })));

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *note = window.findChild<QLabel *>(QStringLiteral("virtualStoreNote"));
    QVERIFY(note && note->isVisible());
    QVERIFY2(note->text().contains(QDir::toNativeSeparators(copy)), qPrintable(note->text()));
    QVERIFY(!note->text().contains(QLatin1Char('\n')));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    // Like the warning, the note has to end at or above the top of the tabs, measured in the
    // window's coordinates.
    QVERIFY(note->mapTo(&window, QPoint(0, note->height())).y()
            <= tabs->mapTo(&window, QPoint(0, 0)).y());
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("gammaSlider"))->value(), 7);

    QVERIFY(setGamma(window, 2));
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QCOMPARE(readFile(copy), defaultFileWithGamma2());
    // The file in the game folder keeps its default bytes: the save went to the copy alone.
    QCOMPARE(readFile(settingsFile), defaultFile());
#else
    QSKIP("Windows keeps such copies on Windows only");
#endif
}

void tst_ConfigWindow::gameStartsAfterSavingAndWindowClosesAfterIt()
{
    if (!shellScripts)
        QSKIP("The stand-in game is a shell script");
    QVERIFY(writeFile(settingsFile, defaultFile()));
    // The game runs until the test lets it end (ten seconds at most).
    QVERIFY(writeGame(gameFile,
                      "cp data/config.ini game-saw.ini\n"
                      "touch game-started\n"
                      "for i in $(seq 1000); do [ -e game-may-end ] && break; sleep 0.01; done\n"
                      "touch game-finished\n"));

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);
    // Notes at the moment the window closes whether game-finished exists, which a check made
    // afterwards could no longer tell.
    CloseProbe probe(&window, QStringLiteral("game-finished"));
    QVERIFY(setGamma(window, 2));

    QVERIFY(clickButton(window, QStringLiteral("saveAndPlayButton")));

    // The editor keeps running its event loop, hidden, while the game runs.
    QTRY_VERIFY(QFile::exists(QStringLiteral("game-started")));
    // The copy was made by the game itself, so it proves that the new brightness was on disk
    // before the game started.
    QCOMPARE(readFile(QStringLiteral("game-saw.ini")), defaultFileWithGamma2());
    QVERIFY2(!window.isVisible(), "the window stayed on screen while the game ran");
    // Hidden and closed are two states here: the window is off the screen, but its closing must
    // wait for the game to end.
    QVERIFY2(!probe.closed, "the window closed before the game returned");

    // Releases the script from its loop, so the test and not the clock decides when the game ends.
    QVERIFY(writeFile(QStringLiteral("game-may-end"), {}));
    QTRY_VERIFY(probe.closed);
    QVERIFY2(probe.markerWhenClosed, "the window closed before the game returned");
    QCOMPARE(readFile(settingsFile), defaultFileWithGamma2());
    QVERIFY(!window.isVisible());
    QVERIFY(messages.texts.isEmpty());
}

void tst_ConfigWindow::gameThatCannotStartIsReported_data()
{
    QTest::addColumn<QByteArray>("game");
    QTest::addColumn<QString>("reason");

    // An empty array stands for no file at all, so the game is removed and nothing is put in its
    // place.
    QTest::newRow("missing") << QByteArray() << "introuvable";
#ifdef Q_OS_WIN
    QTest::newRow("not a program") << QByteArray("pas un programme\n") << "pas un programme";
#else
    // Elsewhere than on Windows a plain text file is refused for its missing execute permission,
    // so the reason differs although the file is the same.
    QTest::newRow("not a program") << QByteArray("pas un programme\n") << "droit d'exécution";
#endif
}

void tst_ConfigWindow::gameThatCannotStartIsReported()
{
    QFETCH(QByteArray, game);
    QFETCH(QString, reason);

    QVERIFY(QFile::remove(gameFile));
    if (!game.isEmpty())
        QVERIFY(writeFile(gameFile, game));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);

    QVERIFY(clickButton(window, QStringLiteral("saveAndPlayButton")));

    QCOMPARE(messages.texts.size(), 1);
    const QString text = messages.texts.first();
    QVERIFY2(text.contains(gameFile), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // The player has to see the message over the editor, so the window must still be on screen
    // when it appears, and it closes only afterwards.
    QVERIFY2(messages.windowShown.first(), "the message came after the window closed");
    QVERIFY(!window.isVisible());
    // Saving comes before the start of the game, so the settings are on disk even though the game
    // could not run.
    QCOMPARE(readFile(settingsFile), defaultFile());
}

void tst_ConfigWindow::gameOnPathIsNotStarted()
{
    if (!shellScripts)
        QSKIP("The stand-in game is a shell script");
    QVERIFY(QFile::remove(gameFile));
    const QDir dir(gameFolder().path());
    const QString pathFolder = dir.filePath(QStringLiteral("bin"));
    // Full paths, so that the marker ends up in the same place whatever folder the script is run
    // in.
    const QString gameRan = dir.filePath(QStringLiteral("game-ran"));
    QVERIFY(QDir().mkdir(pathFolder));
    // The quotes keep the marker's path in one piece for the shell if the folder's name contains a
    // blank.
    QVERIFY(writeGame(pathFolder + QLatin1Char('/') + gameFile,
                      "touch '" + gameRan.toLocal8Bit() + "'\n"));

    const QByteArray oldPath = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&oldPath] { qputenv("PATH", oldPath); });
    // The folder is put first, so a start by bare name that searched PATH would find this script
    // before anything else. The colon is the separator of systems with shell scripts, and the test
    // is skipped on the others.
    qputenv("PATH", QFile::encodeName(pathFolder) + ':' + oldPath);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageCatcher messages(&window);

    QVERIFY(clickButton(window, QStringLiteral("saveAndPlayButton")));

    // The program of the same name did not run, and the single message below shows that the game
    // was reported as absent from its own folder.
    QVERIFY(!QFile::exists(gameRan));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(gameFile), qPrintable(messages.texts.first()));
    QVERIFY(!window.isVisible());
}

// Widgets need a QApplication, which this macro creates, where the tests without windows manage
// with the guiless one.
QTEST_MAIN(tst_ConfigWindow)
#include "tst_configwindow.moc"
