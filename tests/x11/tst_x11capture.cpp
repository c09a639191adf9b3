// Key capture on a real X server: the key buttons are clicked and the keys
// and mouse buttons pressed through the server, and another client checks
// the grabs that the window holds meanwhile.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "grabprobe.h"
#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/capturetest.h"
#include "xdotool.h"

namespace {

const QString countdownPrefix = QStringLiteral("Appuyez...");
constexpr int touchesTab = 1;

} // namespace

class tst_X11Capture : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Capture()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void capture_data();
    void capture();
    void captureTimesOut();
    void spaceCapturesAgain();
    void returnStartsEscapeCancels();
    void applyWritesCapturedKeys();

private:
    // What one capture looked like from outside the window.
    struct CaptureRun
    {
        bool started = false;
        QString keyboardGrab; // another client's grabs while the capture waited
        QString pointerGrab;
        QStringList texts; // the button's texts while it waited, in order
        qint64 milliseconds = 0; // from the click to the end of the capture
    };

    bool runCapture(QKeyButton *button, const QStringList &input, CaptureRun &run,
                    const QStringList &start = {});

    std::unique_ptr<ConfigWindow> window;
    GrabProbe probe;
    QMap<int, int> capturedCodes; // action index to the code captured for it
};

void tst_X11Capture::initTestCase()
{
    QVERIFY(startOnTheServer(gameFolder()));
    QVERIFY(probe.isConnected());
    QVERIFY2(!XDoTool::key(0x24).isEmpty(), "the server's keyboard has no key for $: not French");

    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QVERIFY(clickTab(tabs(*window), touchesTab));
}

// Starts a capture through the server, by default with a click on the key
// button, and waits until it is over. The input starts from its own process
// once the countdown shows, since the window only comes back from the click
// when the capture ends.
bool tst_X11Capture::runCapture(QKeyButton *button, const QStringList &input, CaptureRun &run,
                                const QStringList &start)
{
    QProcess inputProcess;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        const QString text = button->text();
        if (!text.startsWith(countdownPrefix))
            return;
        if (run.texts.isEmpty() || run.texts.last() != text)
            run.texts.append(text);
        if (run.started)
            return;
        run.started = true;
        run.keyboardGrab = probe.grabKeyboard();
        run.pointerGrab = probe.grabPointer();
        if (!input.isEmpty())
            XDoTool::start(inputProcess, input);
    });
    watcher.start();

    QElapsedTimer clock;
    clock.start();
    if (!XDoTool::run(start.isEmpty() ? XDoTool::click(button) : start))
        return false;
    const bool ended = QTest::qWaitFor(
        [&] { return run.started && !button->text().startsWith(countdownPrefix); }, 15000);
    run.milliseconds = clock.elapsed();
    watcher.stop();
    if (!input.isEmpty() && !XDoTool::finish(inputProcess))
        return false;
    return ended;
}

void tst_X11Capture::capture_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("actionIndex");
    QTest::addColumn<QString>("pointAt"); // widget the pointer goes to first, if any
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("Space released")
        << "avancer" << 0 << QString()
        << QStringList { QStringLiteral("key"), QStringLiteral("space") } << 32 << "Espace";
    QTest::newRow("left button over Appliquer")
        << "reculer" << 1 << "applyButton"
        << QStringList { QStringLiteral("click"), QStringLiteral("1") } << 1 << "Clic G";
    QTest::newRow("left button over Annuler")
        << "droite" << 2 << "cancelButton"
        << QStringList { QStringLiteral("click"), QStringLiteral("1") } << 1 << "Clic G";
    QTest::newRow("middle button over Enregistrer")
        << "gauche" << 3 << "saveAndQuitButton"
        << QStringList { QStringLiteral("click"), QStringLiteral("2") } << 4 << "Clic R";
    // The French keymap has AltGr as ISO_Level3_Shift, which Qt reports as
    // Key_AltGr with no modifier.
    QTest::newRow("AltGr released")
        << "sauter" << 4 << QString()
        << QStringList { QStringLiteral("key"), QStringLiteral("ISO_Level3_Shift") } << 165
        << "Alt D";
    QTest::newRow("keypad minus released")
        << "pistolet" << 23 << QString()
        << QStringList { QStringLiteral("key"), QStringLiteral("KP_Subtract") } << 109 << "-";
    QTest::newRow("top row minus released")
        << "pompe" << 24 << QString()
        << QStringList { QStringLiteral("key"), QStringLiteral("minus") } << 54 << "6";

    // The French keys whose characters are codes of other keys, and the dead
    // circumflex, each by its X key symbol, with the code Windows gives it.
    const struct
    {
        const char *name;
        const char *action;
        int actionIndex;
        quint32 keysym;
        int code;
        const char *shown; // UTF-8
    } frenchKeys[] = {
        { "exclam", "arme+", 10, 0x21, 223, "!" },
        { "dollar", "viseur+", 9, 0x24, 186, "$" },
        { "parenright", "3eme pers", 11, 0x29, 219, ")" },
        { "ugrave", "recharger", 22, 0xf9, 192, "ù" },
        { "twosuperior", "m_legere", 25, 0xb2, 222, "²" },
        { "Print", "m_lourde", 26, 0xff61, 44, "Print Scr" },
        { "semicolon, not the game's 59", "m_lunette", 27, 0x3b, 190, ";" },
        { "dead_circumflex", "sniper", 28, 0xfe52, 221, "^" },
    };
    for (const auto &key : frenchKeys) {
        QTest::addRow("French %s", key.name)
            << key.action << key.actionIndex << QString() << XDoTool::key(key.keysym) << key.code
            << QString::fromUtf8(key.shown);
    }
}

void tst_X11Capture::capture()
{
    QFETCH(QString, action);
    QFETCH(int, actionIndex);
    QFETCH(QString, pointAt);
    QFETCH(QStringList, input);
    QFETCH(int, code);
    QFETCH(QString, name);

    QKeyButton *button = keyButton(*window, action);
    QVERIFY(button);
    QStringList commands;
    if (!pointAt.isEmpty()) {
        auto *target = window->findChild<QWidget *>(pointAt);
        QVERIFY(target);
        commands = XDoTool::pointAt(target);
    }
    QVERIFY2(!input.isEmpty(), "no key of the server's keyboard types the symbol");
    commands += input;

    CaptureRun run;
    QVERIFY(runCapture(button, commands, run));
    QCOMPARE(run.keyboardGrab, QStringLiteral("AlreadyGrabbed"));
    QCOMPARE(run.pointerGrab, QStringLiteral("AlreadyGrabbed"));
    QVERIFY2(run.milliseconds < 3000, "the capture did not end on the input");
    QCOMPARE(button->text(), name);
    QCOMPARE(int(button->key()), code);
    QCOMPARE(QApplication::focusWidget(), button);
    capturedCodes.insert(actionIndex, code);

    // The grabs are given back, and the press went to the capture alone:
    // no saving button reacted and the page did not change.
    QTRY_COMPARE(probe.grabKeyboard(), QStringLiteral("Success"));
    QTRY_COMPARE(probe.grabPointer(), QStringLiteral("Success"));
    QVERIFY(window->isVisible());
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QCOMPARE(tabs(*window)->currentIndex(), touchesTab);
}

void tst_X11Capture::captureTimesOut()
{
    QKeyButton *button = keyButton(*window, QStringLiteral("accroupir"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Ctrl"));

    CaptureRun run;
    QVERIFY(runCapture(button, {}, run));
    QCOMPARE(run.keyboardGrab, QStringLiteral("AlreadyGrabbed"));
    QCOMPARE(run.pointerGrab, QStringLiteral("AlreadyGrabbed"));
    const QStringList countdown { QStringLiteral("Appuyez...5"), QStringLiteral("Appuyez...4"),
                                  QStringLiteral("Appuyez...3"), QStringLiteral("Appuyez...2"),
                                  QStringLiteral("Appuyez...1") };
    QCOMPARE(run.texts, countdown);
    QVERIFY2(run.milliseconds >= 4900 && run.milliseconds < 9000,
             qPrintable(QStringLiteral("took %1 ms").arg(run.milliseconds)));
    QCOMPARE(button->text(), QStringLiteral("Ctrl"));
    QCOMPARE(int(button->key()), 17);
    QCOMPARE(QApplication::focusWidget(), button);
    QTRY_COMPARE(probe.grabKeyboard(), QStringLiteral("Success"));
    QTRY_COMPARE(probe.grabPointer(), QStringLiteral("Success"));
}

// After a capture the key button has the focus back: Space captures for the
// same action again and never reaches "Enregistrer et jouer", which would
// start the stand-in game.
void tst_X11Capture::spaceCapturesAgain()
{
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"), "touch game-ran\n"));
    QKeyButton *button = keyButton(*window, QStringLiteral("tirer"));
    QVERIFY(button);

    CaptureRun first;
    QVERIFY(runCapture(button, { QStringLiteral("key"), QStringLiteral("x") }, first));
    QCOMPARE(button->text(), QStringLiteral("X"));
    QCOMPARE(QApplication::focusWidget(), button);

    CaptureRun second;
    QVERIFY(runCapture(button, { QStringLiteral("key"), QStringLiteral("Tab") }, second,
                       { QStringLiteral("key"), QStringLiteral("space") }));
    QCOMPARE(second.texts.value(0), QStringLiteral("Appuyez...5"));
    QCOMPARE(button->text(), QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget(), button);
    capturedCodes.insert(6, 9);

    QVERIFY(window->isVisible());
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QVERIFY(!QFile::exists(QStringLiteral("game-ran")));
}

// Return on the focused key button starts a capture that its own release
// does not end; Escape then cancels it, the key as it was.
void tst_X11Capture::returnStartsEscapeCancels()
{
    QKeyButton *button = keyButton(*window, QStringLiteral("viser"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Clic D"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    button->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), button);

    CaptureRun run;
    QVERIFY(runCapture(button,
                       { QStringLiteral("sleep"), QStringLiteral("0.5"), QStringLiteral("key"),
                         QStringLiteral("Escape") },
                       run, { QStringLiteral("key"), QStringLiteral("Return") }));
    QCOMPARE(run.texts.value(0), QStringLiteral("Appuyez...5"));
    QCOMPARE(run.keyboardGrab, QStringLiteral("AlreadyGrabbed"));
    QVERIFY2(run.milliseconds < 3000, "Escape did not end the capture");
    QCOMPARE(button->text(), QStringLiteral("Clic D"));
    QCOMPARE(int(button->key()), 2);
    QCOMPARE(QApplication::focusWidget(), button);
    QTRY_COMPARE(probe.grabKeyboard(), QStringLiteral("Success"));
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
}

void tst_X11Capture::applyWritesCapturedKeys()
{
    QVERIFY(!capturedCodes.isEmpty());
    auto *apply = window->findChild<QPushButton *>(QStringLiteral("applyButton"));
    QVERIFY(apply);
    QVERIFY(XDoTool::run(XDoTool::click(apply)));
    QTRY_VERIFY(QFile::exists(QLatin1String(Config::FileName)));
    QVERIFY(window->isVisible());

    QList<int> expected = ConfigFixtures::defaultKeys();
    for (auto it = capturedCodes.cbegin(); it != capturedCodes.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(keysLineOf(GameFolder::savedSettings()), ConfigFixtures::keysLine(expected));
}

QTEST_MAIN(tst_X11Capture)
#include "tst_x11capture.moc"
