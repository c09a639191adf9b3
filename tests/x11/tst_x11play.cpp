// "Enregistrer et jouer" clicked through a real X server, with a stand-in
// game that reports what it found when it started, in a window of the test
// and in the editor's own program.
#include <QCheckBox>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtTest>

#include "servergamefolder.h"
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

class tst_X11Play : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Play()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void saveAndPlay();
    void programEndsWhenTheGameReturns();
};

void tst_X11Play::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"), standInGame));
}

void tst_X11Play::saveAndPlay()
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

// The editor's own program keeps running, its window hidden, while the game
// runs, and ends when the game returns.
void tst_X11Play::programEndsWhenTheGameReturns()
{
    // The game runs until the test lets it end (ten seconds at most).
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"),
                      "touch game-started\n"
                      "for i in $(seq 1000); do [ -e game-may-end ] && break; sleep 0.01; done\n"));

    // Where "Enregistrer et jouer" lies in the program's window: where it
    // lies in the same window shown here, in the screen's pixels.
    QPoint play;
    {
        ConfigWindow model;
        model.show();
        QVERIFY(QTest::qWaitForWindowExposed(&model));
        auto *button = model.findChild<QPushButton *>(QStringLiteral("saveAndPlayButton"));
        QVERIFY(button);
        play = button->mapTo(&model, button->rect().center())
            * model.windowHandle()->devicePixelRatio();
    }

    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(QStringLiteral(EDITOR_PATH), {});
    QVERIFY(editor.waitForStarted());
    QProcess search;
    XDoTool::start(search,
                   { QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(editor.processId()) });
    QVERIFY(XDoTool::finish(search));
    const QString window
        = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).first();
    QVERIFY(XDoTool::run({ QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                           QString::number(play.x()), QString::number(play.y()),
                           QStringLiteral("click"), QStringLiteral("1") }));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("game-started")), 15000);
    QCOMPARE(editor.state(), QProcess::Running);
    QVERIFY(writeFile(QStringLiteral("game-may-end"), {}));
    QVERIFY2(editor.waitForFinished(20000), "the editor kept running after the game");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
}

QTEST_MAIN(tst_X11Play)
#include "tst_x11play.moc"
