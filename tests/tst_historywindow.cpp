#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "app/config_window.h"
#include "app/historywindow.h"
#include "capturetest.h"
#include "contrast.h"
#include "history/settingshistory.h"
#include "playerfoldertest.h"
#include "screenshottest.h"
#include "settings/playerfolder.h"
#include "windowtest.h"

using ConfigFixtures::keysLine;

// The history as the player meets it: the start's line when another program
// changed the file, and the "Historique" window that puts an older version
// back into the window.
class tst_HistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void restoreUndoTheKeysAndSave();
    void anUnreadableCopyCannotBeRestored();
    void anUnusableFolderIsSaidOnce();
    void screenshots_data();
    void screenshots();
    void fitsASmallScreen();
};

namespace {

// The player's first file: Sauter on C, a mouse of 97.
QByteArray firstFile()
{
    return settingsText({ { "[keys]", keysLine({ 90, 83, 68, 81, 67 }) }, { "[mouse]", "97" } });
}

// The window's history, opened by its entry of the "Plus" menu.
HistoryWindow *openHistory(ConfigWindow &window)
{
    auto *menu = window.findChild<QToolButton *>(QStringLiteral("windowMenu"));
    for (QAction *entry : menu->menu()->actions()) {
        if (entry->text() == QStringLiteral("Historique…"))
            entry->trigger();
    }
    return window.findChild<HistoryWindow *>();
}

// Shows the window and opens its history; null where either is not shown.
HistoryWindow *showHistory(ConfigWindow &window)
{
    window.show();
    HistoryWindow *history = openHistory(window);
    return history && QTest::qWaitForWindowExposed(history) ? history : nullptr;
}

QListWidget *versionList(HistoryWindow *history)
{
    return history->findChild<QListWidget *>(QStringLiteral("versions"));
}

// A first start on the player's file, a save of a mouse of 60, and a second
// start after another program put Sauter on Espace and Tirer on the right
// button.
bool makeThreeVersions()
{
    HELPER_VERIFY(ConfigFixtures::writeFile(QLatin1String(Config::FileName), firstFile()));
    {
        ConfigWindow first;
        first.findChild<QSlider *>(QStringLiteral("msensSlider"))->setValue(60);
        HELPER_VERIFY(clickButton(first, QStringLiteral("applyButton")));
    }
    const QByteArray theirs
        = withLine(GameFolder::savedSettings(), "[keys]", keysLine({ 90, 83, 68, 81, 32, 17, 2 }));
    return ConfigFixtures::writeFile(QLatin1String(Config::FileName), theirs);
}

// The editor's window on three versions, its history shown; the history is
// null where any step failed.
struct ShownHistory
{
    GameFolder folder;
    const bool made = folder.isValid() && makeThreeVersions();
    ConfigWindow window;
    HistoryWindow *history = made ? showHistory(window) : nullptr;
};

} // namespace

void tst_HistoryWindow::initTestCase()
{
    // The test's own player's folder, not the player's.
    QVERIFY(QDir(QFile::decodeName(qgetenv(PlayerFolderTest::folderVariable))).exists());
    QVERIFY(!PlayerFolder::root().isEmpty());
}

void tst_HistoryWindow::init()
{
    QVERIFY(QDir(PlayerFolder::root()).removeRecursively());
}

void tst_HistoryWindow::restoreUndoTheKeysAndSave()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(makeThreeVersions());
    const QByteArray theirs = GameFolder::savedSettings();

    ConfigWindow window;
    window.show();
    auto *line = window.findChild<QLabel *>(QStringLiteral("elsewhereLine"));
    QVERIFY(line->isVisibleTo(&window));
    QCOMPARE(line->text(),
             QStringLiteral("Depuis votre dernier enregistrement, un autre programme a changé les "
                            "touches Sauter et Tirer."));
    QVERIFY(clickButton(window, QStringLiteral("elsewhereButton")));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("elsewhereChanges"))->text(),
             QStringLiteral("Sauter : C → Espace\nTirer : Clic G → Clic D"));

    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    QVERIFY(QTest::qWaitForWindowExposed(history));
    QListWidget *list = versionList(history);
    QCOMPARE(list->count(), 3);
    QVERIFY(list->item(0)->text().contains(QStringLiteral("changé par un autre programme")));
    QVERIFY(
        list->item(0)->text().endsWith(QStringLiteral("Identique aux réglages de la fenêtre.")));
    QVERIFY(list->item(1)->text().contains(QStringLiteral("enregistré par l'éditeur")));
    QVERIFY2(list->item(2)->text().startsWith(QStringLiteral("aujourd'hui à ")),
             qPrintable(list->item(2)->text()));
    QVERIFY(list->item(2)->text().endsWith(
        QStringLiteral("Sauter : Espace → C ; Tirer : Clic D → Clic G ; sensibilité de la souris "
                       ": 60 → 97")));

    // Down twice and Return, as the keyboard does it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!history->isVisible());
    QCOMPARE(keyButton(window, QStringLiteral("sauter"))->text(), QStringLiteral("C"));
    QCOMPARE(shownValue(window.findChild<QSlider *>(QStringLiteral("msensSlider"))), 97);
    // Nothing is written until the player saves.
    QCOMPARE(GameFolder::savedSettings(), theirs);

    // Ctrl+Z takes back the keys, all at once, and nothing else.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(keyButton(window, QStringLiteral("sauter"))->text(), QStringLiteral("Espace"));
    QCOMPARE(keyButton(window, QStringLiteral("tirer"))->text(), QStringLiteral("Clic D"));
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    const QByteArray saved = GameFolder::savedSettings();
    QCOMPARE(saved, withLine(theirs, "[mouse]", "97"));

    // The save is kept as any other, and the game's folder holds nothing new.
    const QList<SettingsHistory::Version> versions
        = SettingsHistory(PlayerFolder().historyFolder()).versions();
    QCOMPARE(versions.size(), 4);
    QCOMPARE(ConfigFixtures::readFile(versions.first().file), saved);
    QCOMPARE(QDir(QStringLiteral("data")).entryList(QDir::Files),
             QStringList({ QStringLiteral("config.ini") }));
}

void tst_HistoryWindow::anUnreadableCopyCannotBeRestored()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(makeThreeVersions());
    const QList<SettingsHistory::Version> versions
        = SettingsHistory(PlayerFolder().historyFolder()).versions();
    QVERIFY(ConfigFixtures::writeFile(versions.last().file, "[mouse]\r\n1\r\n"));

    ConfigWindow window;
    window.show();
    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    QListWidget *list = versionList(history);
    QVERIFY(list->item(2)->text().endsWith(
        QStringLiteral("Illisible : cette copie ne peut pas être rétablie.")));
    auto *restore = history->findChild<QPushButton *>(QStringLiteral("restoreButton"));
    QVERIFY(restore->isEnabled());
    list->setCurrentRow(2);
    QVERIFY(!restore->isEnabled());
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(history->isVisible());
}

void tst_HistoryWindow::anUnusableFolderIsSaidOnce()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(ConfigFixtures::writeFile(PlayerFolder().historyFolder(), "pas un dossier"));
    ConfigWindow window;
    auto *warning = window.findChild<QLabel *>(QStringLiteral("startWarning"));
    window.findChild<QSlider *>(QStringLiteral("gammaSlider"))->setValue(2);
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    QCOMPARE(Config(Config::FileName).getGamma(), 2);
    QCOMPARE(
        warning->text().count(QStringLiteral("L'historique des réglages ne peut pas être gardé")),
        1);
}

void tst_HistoryWindow::screenshots_data()
{
    paletteRows("historique.png", "historique-sombre.png");
}

// The window on three versions, written into the build tree to be looked
// at; its entries of two lines stand apart in each palette, each still easy
// to read.
void tst_HistoryWindow::screenshots()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);

    const RowPalette palette(dark);
    const ShownHistory shown;
    HistoryWindow *history = shown.history;
    QVERIFY(history);
    const QPalette rows = versionList(history)->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor alternate = rows.color(group, QPalette::AlternateBase);
        const double apart = contrast(rows.color(group, QPalette::Base), alternate);
        QVERIFY2(apart >= 1.25, qPrintable(QString::number(apart)));
        QVERIFY(contrast(rows.color(group, QPalette::Text), alternate) >= 7);
    }

    QVERIFY(saveScreenshot(history, file));
}

// The window on three versions opens within its screen's free area at the
// size it asks for, at a size that a screen of 800 x 600 holds, whatever the
// style and its fonts; run again on a screen of 800 x 600.
void tst_HistoryWindow::fitsASmallScreen()
{
    const ShownHistory shown;
    const HistoryWindow *history = shown.history;
    QVERIFY(history);
    const QRect frame = history->frameGeometry();
    QVERIFY(history->screen()->availableGeometry().contains(frame));
    QVERIFY(frame.width() <= 800 && frame.height() <= 600);
    QVERIFY(history->minimumSizeHint().width() <= 800);
    QVERIFY(history->size().expandedTo(history->minimumSizeHint()) == history->size());
}

QTEST_MAIN(tst_HistoryWindow)
#include "tst_historywindow.moc"
