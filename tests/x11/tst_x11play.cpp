// "Enregistrer et jouer" clicked through a real X server, with a stand-in
// game that reports what it found when it started.
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <memory>

#include "tests/windowtest.h"
#include "xdotool.h"

using namespace ConfigFixtures;

namespace {

// The game keeps the settings file it was started with and lists the
// editor's windows (its parent is the editor): those on screen, and all of
// them.
const char standInGame[] = "cp data/config.ini settings-seen-by-game.ini\n"
                           "xdotool search --onlyvisible --pid \"$PPID\" > windows-on-screen.txt\n"
                           "xdotool search --pid \"$PPID\" > windows-of-editor.txt\n"
                           "touch game-finished\n";

} // namespace

class TestX11Play : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveAndPlay();

private:
    std::unique_ptr<GameFolder> gameFolder;
};

void TestX11Play::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    gameFolder = std::make_unique<GameFolder>();
    QVERIFY(gameFolder->isValid());
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"), standInGame));
}

void TestX11Play::saveAndPlay()
{
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *fullscreen = window.findChild<QCheckBox *>(QStringLiteral("fullscreenCheck"));
    QVERIFY(fullscreen);
    QVERIFY(!fullscreen->isChecked());
    // A check box without text only takes clicks on its indicator.
    QStyleOptionButton option;
    option.initFrom(fullscreen);
    const QRect indicator
        = fullscreen->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, fullscreen);
    QVERIFY(XDoTool::run(XDoTool::click(fullscreen, 1, indicator)));
    QTRY_VERIFY(fullscreen->isChecked());

    auto *play = window.findChild<QPushButton *>(QStringLiteral("saveAndPlayButton"));
    QVERIFY(play);
    // Closing gives the native window up, so its id is taken now.
    const QByteArray windowId = QByteArray::number(quint64(window.winId()));
    CloseProbe probe(&window, QStringLiteral("game-finished"));
    QVERIFY(XDoTool::run(XDoTool::click(play)));
    QTRY_VERIFY_WITH_TIMEOUT(probe.closed, 15000);
    QVERIFY2(probe.markerWhenClosed, "the window closed before the game returned");

    // The game found the new settings on disk, and the window hidden but
    // not yet closed.
    const QByteArray saved = GameFolder::savedSettings();
    QVERIFY(saved.contains("\r\n[display]\r\n640,480,0,60,60,false,true\r\n"));
    QCOMPARE(readFile(QStringLiteral("settings-seen-by-game.ini")), saved);
    QCOMPARE(readFile(QStringLiteral("windows-on-screen.txt")), QByteArray());
    const QByteArrayList editorWindows
        = readFile(QStringLiteral("windows-of-editor.txt")).trimmed().split('\n');
    QVERIFY2(editorWindows.contains(windowId), "the window was gone while the game ran");
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestX11Play)
#include "tst_x11play.moc"
