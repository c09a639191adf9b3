/*
 * Drives the "Profils" window with key presses and checks three places: the controls of the
 * editor's window, the profiles kept by ProfileStore, and the settings text on disk. Each test
 * sets up a GameFolder with known settings, opens a ConfigWindow on it, then opens the profiles
 * window from its button. A dialog blocks the key press that opened it until it is closed, so
 * whenModal has to be called beforehand to leave an action waiting for it. Changes reach the disk
 * only when applyButton is clicked, which is why several tests end there.
 */
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "keys/keybutton.h"
#include "playerfoldertest.h"
#include "profiles/profilecode.h"
#include "profiles/profilestore.h"
#include "screenshottest.h"
#include "settings/playerfolder.h"
#include "windowtest.h"

// The "Profils" window, driven from the keyboard: a profile applied to the
// editor's window as the player's changes, after a look at what it changes;
// the window's settings saved as a profile and copied as a code; a code
// pasted; a name Windows refuses, a damaged code, a clipboard without text.
class tst_ProfilesWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aProfileIsAppliedAsThePlayersChange();
    void theWindowsSettingsBecomeAProfile();
    void aCodeGoesFromOneWindowToAnother();
    void badCodesAndClipboardsChangeNothing_data();
    void badCodesAndClipboardsChangeNothing();
    void deletingAsksOnce();
    void fitsASmallScreen();

private:
    // Private but not slots, so Qt Test does not run these helpers as tests.
    QWidget *openProfiles(ConfigWindow &window);
    QWidget *showProfiles(ConfigWindow &window);
    static void whenModal(std::function<void(QWidget *dialog)> act, QObject *context = qApp);
};

void tst_ProfilesWindow::init()
{
    // Qt Test calls init before each test and each data row. The profiles folder is shared by them
    // all, so profiles left by one would change the counts in the next.
    QDir(PlayerFolder::profilesFolder()).removeRecursively();
}

// Opens the "Profils" window with Space on its button, as from the keyboard.
QWidget *tst_ProfilesWindow::openProfiles(ConfigWindow &window)
{
    auto *button = window.findChild<QPushButton *>(QStringLiteral("profilesButton"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    // Found among the children of the editor's window, and null if the key opened nothing.
    return window.findChild<QWidget *>(QStringLiteral("profilesWindow"));
}

// Shows the window and opens "Profils" from it; null where either is not
// shown.
QWidget *tst_ProfilesWindow::showProfiles(ConfigWindow &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    QWidget *profiles = openProfiles(window);
    // The null check comes first, because the wait needs a window to look at.
    return profiles && QTest::qWaitForWindowExposed(profiles) ? profiles : nullptr;
}

// Runs once a modal dialog above the "Profils" window has opened, inside its
// loop; the context ends the wait.
void tst_ProfilesWindow::whenModal(std::function<void(QWidget *dialog)> act, QObject *context)
{
    // The context is the timer's parent and deletes it. With the default, qApp, the timer goes on
    // polling after the test if no dialog ever opens, so a test that expects none should pass a
    // context of its own.
    auto *poll = new QTimer(context);
    // act is copied into the lambda, which runs after whenModal has returned.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget *dialog = QApplication::activeModalWidget();
        // The profiles window can itself be the active modal widget while nothing is open above
        // it; acting on it would press keys in the wrong place.
        if (!dialog || dialog->objectName() == QLatin1String("profilesWindow"))
            return;
        // Stopped before act runs: act may open another dialog with its own event loop, where a
        // live timer would fire again and run act twice. deleteLater and not delete, because this
        // lambda belongs to the timer's connection and is still running.
        poll->deleteLater();
        poll->stop();
        act(dialog);
    });
    poll->start(10);
}

void tst_ProfilesWindow::aProfileIsAppliedAsThePlayersChange()
{
    const GameFolder game(settingsText());
    QVERIFY(game.isValid());
    Config tournament { QString() };
    QVector<int> keys = tournament.getKeys();
    // Entry 4 of the keys is "sauter", whose key in the player's settings is 32, the space bar.
    keys[4] = 67; // "sauter" on C
    tournament.setKeys(keys);
    tournament.setMouseSensitivity(97);
    QString error;
    QVERIFY(ProfileStore().save(
        QStringLiteral("Tournoi"),
        Profile::of(tournament, ProfileParts::Touches | ProfileParts::JeuEtViseur), &error));

    ConfigWindow window;
    QWidget *profiles = showProfiles(window);
    QVERIFY(profiles);
    auto *list = profiles->findChild<QListWidget *>(QStringLiteral("profileList"));
    // The only profile is already the current one, so the Return below needs no selection first.
    QCOMPARE(list->count(), 1);
    QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("Tournoi")));
    QVERIFY(saveScreenshot(profiles, QStringLiteral("profils.png")));

    // Return on the profile shows what it changes; Return again applies it.
    QString shown;
    // Set up before the key press, which does not return until the preview is closed. For the same
    // reason shown can be captured by reference and read straight afterwards.
    whenModal([&shown](QWidget *preview) {
        shown = preview->findChild<QPlainTextEdit *>(QStringLiteral("changesList"))->toPlainText();
        QTest::keyClick(preview, Qt::Key_Return);
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // Both parts of the profile are applied, but only the settings that differ from the window's
    // are listed.
    QCOMPARE(shown, QStringLiteral("Sauter : Espace → C\nsensibilité de la souris : 120 → 97"));
    auto *sauter = window.findChild<QKeyButton *>(QStringLiteral("sauter"));
    // The controls of the editor's window follow at once, without a save.
    QCOMPARE(sauter->key(), 67u);
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("msensSlider"))->value(), 97);
    // Nothing is written before a save.
    QCOMPARE(GameFolder::savedSettings(), settingsText());

    // Applying again changes nothing, and says so.
    QTest::keyClick(list, Qt::Key_Return);
    // No whenModal is waiting this time: the answer has to come in the status line, with no
    // preview to close.
    QVERIFY(profiles->findChild<QLabel *>(QStringLiteral("profileStatus"))
                ->text()
                .startsWith(QStringLiteral("Rien à changer")));

    // Escape closes it; Ctrl+Z takes the keys back as one change.
    QTest::keyClick(profiles, Qt::Key_Escape);
    // Closing may delete the window only on a later turn of the event loop, so this retries until
    // it is gone.
    QTRY_VERIFY(!window.findChild<QWidget *>(QStringLiteral("profilesWindow")));
    window.activateWindow();
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // Only the keys go back, from 67 to 32. The mouse sensitivity stays at 97, so it is the one
    // difference in the text saved below.
    QCOMPARE(sauter->key(), 32u);
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QCOMPARE(GameFolder::savedSettings(), settingsText({ { "[mouse]", "97" } }));
}

void tst_ProfilesWindow::theWindowsSettingsBecomeAProfile()
{
    // The display differs from the usual settings as well, so that its absence from the saved
    // profile can be seen.
    const GameFolder game(
        settingsText({ { "[mouse]", "97" }, { "[display]", "800,600,32,60,60,false,true" } }));
    ConfigWindow window;
    window.show();
    QWidget *profiles = openProfiles(window);
    QVERIFY(profiles);
    auto *save = profiles->findChild<QPushButton *>(QStringLiteral("saveProfileButton"));
    auto *status = profiles->findChild<QLabel *>(QStringLiteral("profileStatus"));

    // A name Windows refuses is said so, and nothing is kept.
    auto typeName = [](const QString &name) {
        whenModal([name](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    typeName(QStringLiteral("CON"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    QCOMPARE(status->text(),
             QStringLiteral("« CON » est un nom que Windows réserve à un périphérique."));
    // The refusal comes after the dialog has been accepted, so the store is checked too and not
    // just the sentence.
    QCOMPARE(ProfileStore().list().size(), 0);

    typeName(QStringLiteral("Salle B"));
    QTest::keyClick(save, Qt::Key_Space);
    QCOMPARE(ProfileStore().list().size(), 1);
    QString error;
    const std::optional<Profile> saved = ProfileStore().load(QStringLiteral("Salle B"), &error);
    QVERIFY2(saved, qPrintable(error));
    // Every part but the display, which belongs to each PC's screen.
    QCOMPARE(saved->parts(), ProfileParts::all() & ~ProfileParts::Affichage);
    // Sections are written with Windows line ends, the header on one line and its value on the
    // next.
    QVERIFY(saved->bytes().contains("[mouse]\r\n97\r\n"));
    QVERIFY(!saved->bytes().contains("[display]"));

    // The same name again is asked once before it is replaced.
    bool asked = false;
    // Two dialogs follow each other. The wait for the question is set up inside the first action,
    // before the Return that accepts the name, because the question opens as soon as the name
    // dialog closes.
    whenModal([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("salle b"));
        whenModal([&asked](QWidget *question) {
            // True only for a message box, so the name dialog coming back would not pass for the
            // question.
            asked = qobject_cast<QMessageBox *>(question) != nullptr;
            QTest::keyClick(question, Qt::Key_Escape);
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::keyClick(save, Qt::Key_Space);
    QVERIFY(asked);
    // Escape declined the replacement, so the first spelling is still there and not "salle b".
    QCOMPARE(ProfileStore().list().first().name, QStringLiteral("Salle B"));
}

void tst_ProfilesWindow::aCodeGoesFromOneWindowToAnother()
{
    // Declared outside the block so that the text outlives the first window and its folder.
    // Inside, the window is destroyed before the folder, as it was made after it.
    QString code;
    {
        const GameFolder game(
            settingsText({ { "[mouse]", "97" }, { "[armes]", "1,0,0,0,0,0,3" } }));
        ConfigWindow window;
        window.show();
        QWidget *profiles = openProfiles(window);
        auto *copy = profiles->findChild<QPushButton *>(QStringLiteral("copyCodeButton"));
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Space);
        code = QGuiApplication::clipboard()->text();
        // The same limit of 199 characters as for a code made directly by encode.
        QVERIFY2(code.startsWith(QStringLiteral("TAVRENOX1-")) && code.size() < 200,
                 qPrintable(code));
    }
    const GameFolder other(settingsText());
    ConfigWindow window;
    window.show();
    QWidget *profiles = openProfiles(window);
    QVERIFY(QTest::qWaitForWindowExposed(profiles));
    QString shown;
    whenModal([&shown](QWidget *preview) {
        shown = preview->findChild<QPlainTextEdit *>(QStringLiteral("changesList"))->toPlainText();
        QVERIFY(saveScreenshot(preview, QStringLiteral("profils-apercu-code.png")));
        QTest::keyClick(preview, Qt::Key_Return);
    });
    auto *paste = profiles->findChild<QPushButton *>(QStringLiteral("pasteCodeButton"));
    paste->setFocus();
    QTest::keyClick(paste, Qt::Key_Space);
    // Two of the seven weapon values differ: the first goes from USP to Deagle and the last, the
    // explosive, from fumigene to plasma. The five that are equal are not mentioned.
    QCOMPARE(shown,
             QStringLiteral("sensibilité de la souris : 120 → 97\nPistolet : USP → Deagle\n"
                            "Explosif : fumigene → plasma"));
    // The last of the seven values has index 6, hence armeCombo6, and its 3 is the entry chosen in
    // the list.
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("armeCombo6"))->currentIndex(), 3);
    QTest::keyClick(profiles, Qt::Key_Escape);
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    // The second folder ends with the same text as the first one had, though only the code passed
    // between them.
    QCOMPARE(GameFolder::savedSettings(),
             settingsText({ { "[mouse]", "97" }, { "[armes]", "1,0,0,0,0,0,3" } }));
}

void tst_ProfilesWindow::badCodesAndClipboardsChangeNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("said");
    // An empty text stands for a clipboard that holds a picture; the test makes the picture
    // itself.
    QTest::newRow("a picture") << QString() << "Le presse-papiers ne contient pas de texte";
    QTest::newRow("another version") << "TAVRENOX2-0000"
                                     << "Ce code vient d'une autre version";
    // Made when the test runs, then shortened by its last five characters, so it is cut whatever
    // its length.
    QTest::newRow("a cut code")
        << ProfileCode::pack(Profile::of(Config { QString() }, ProfileParts::all())).chopped(5)
        << "Ce code est coupé";
    QTest::newRow("a word") << "salut"
                            << "Ce texte n'est pas un code de réglages Tavrenox";
}

void tst_ProfilesWindow::badCodesAndClipboardsChangeNothing()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, said);
    const GameFolder game(settingsText());
    ConfigWindow window;
    window.show();
    QWidget *profiles = openProfiles(window);
    if (clipboard.isEmpty()) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // An image with no text beside it, which is not the same as an empty text.
        QGuiApplication::clipboard()->setImage(picture);
    } else {
        QGuiApplication::clipboard()->setText(clipboard);
    }
    bool previewed = false;
    // Ends the wait with this test. No dialog is expected, and a timer left on qApp would press
    // Escape in a dialog of a later test. It is declared after previewed and so destroyed before
    // it, which keeps the timer from writing to a dead variable.
    QObject waiting;
    whenModal(
        [&previewed](QWidget *dialog) {
            previewed = true;
            // Should a preview open after all, it is closed, so the test fails below instead of
            // hanging.
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        &waiting);
    auto *paste = profiles->findChild<QPushButton *>(QStringLiteral("pasteCodeButton"));
    paste->setFocus();
    QTest::keyClick(paste, Qt::Key_Space);
    QVERIFY(!previewed);
    const QString status = profiles->findChild<QLabel *>(QStringLiteral("profileStatus"))->text();
    QVERIFY2(status.startsWith(said), qPrintable(status));
    QTest::keyClick(profiles, Qt::Key_Escape);
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    // Applying after a refused paste writes the same settings as before.
    QCOMPARE(GameFolder::savedSettings(), settingsText());
}

void tst_ProfilesWindow::deletingAsksOnce()
{
    const GameFolder game(settingsText());
    QString error;
    QVERIFY(ProfileStore().save(QStringLiteral("Vieux"),
                                Profile::of(Config { QString() }, ProfileParts::Son), &error));
    ConfigWindow window;
    window.show();
    QWidget *profiles = openProfiles(window);
    auto *remove = profiles->findChild<QPushButton *>(QStringLiteral("removeProfileButton"));
    int questions = 0;
    whenModal([&questions](QWidget *question) {
        ++questions;
        // Only a message box gets the Yes. The wait serves a single dialog, so a second question
        // would be left without an answer.
        if (auto *box = qobject_cast<QMessageBox *>(question))
            box->button(QMessageBox::Yes)->click();
    });
    remove->setFocus();
    QTest::keyClick(remove, Qt::Key_Space);
    QCOMPARE(questions, 1);
    QCOMPARE(ProfileStore().list().size(), 0);
    // With the list empty there is nothing left to delete, and the button must show it.
    QVERIFY(!remove->isEnabled());
}

// The window opens within its screen's free area, at a size that a screen
// of 800 x 600 holds, whatever the style and its fonts; run again on a
// screen of 800 x 600.
void tst_ProfilesWindow::fitsASmallScreen()
{
    const GameFolder game(settingsText());
    QVERIFY(game.isValid());
    ConfigWindow window;
    QWidget *profiles = showProfiles(window);
    QVERIFY(profiles);
    const QRect available = profiles->screen()->availableGeometry();
    // The size each child asks for, gathered only as the failure message, to show which widget is
    // too large.
    QString hints;
    for (const QWidget *child : profiles->findChildren<QWidget *>())
        hints
            += QStringLiteral("\n%1 %2: %3 x %4")
                   .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                   .arg(child->sizeHint().width())
                   .arg(child->sizeHint().height());
    // The free area leaves out task bars, and the frame takes in the title bar and borders, so the
    // whole window must be visible.
    QVERIFY2(available.contains(profiles->frameGeometry()), qPrintable(hints));
    QVERIFY2(profiles->sizeHint().width() <= 800, qPrintable(hints));
    // expandedTo takes the larger value in each direction, so equality means the window is at
    // least its minimum both ways. A size of 700 x 500 with a minimum of 600 x 520 would give 700
    // x 520 and fail.
    QVERIFY(profiles->size().expandedTo(profiles->minimumSizeHint()) == profiles->size());
}

// These tests need widgets, a clipboard and a screen, hence a full QApplication.
QTEST_MAIN(tst_ProfilesWindow)
#include "tst_profileswindow.moc"
