// Key capture on a real X server: the key buttons are clicked and the keys
// and mouse buttons pressed through the server, and another client checks
// the grabs that the window holds meanwhile.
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
#include "tests/capturetest.h"
#include "xdotool.h"

namespace {

const QString countdownPrefix = QStringLiteral("Appuyez...");
constexpr int touchesTab = 1;

} // namespace

class TestX11Capture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capture_data();
    void capture();
    void captureTimesOut();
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

    bool runCapture(QKeyButton *button, const QStringList &input, CaptureRun &run);

    std::unique_ptr<GameFolder> gameFolder;
    std::unique_ptr<ConfigWindow> window;
    GrabProbe probe;
    QMap<int, int> capturedCodes; // action index to the code captured for it
};

void TestX11Capture::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(probe.isConnected());
    gameFolder = std::make_unique<GameFolder>();
    QVERIFY(gameFolder->isValid());

    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QVERIFY(tabs(*window));
    QTabBar *bar = tabs(*window)->tabBar();
    QVERIFY(XDoTool::run(XDoTool::click(bar, 1, bar->tabRect(touchesTab))));
    QTRY_COMPARE(tabs(*window)->currentIndex(), touchesTab);
}

// Clicks the key button through the server and waits until the capture is
// over. The input starts from its own process once the countdown shows,
// since the window only comes back from the click when the capture ends.
bool TestX11Capture::runCapture(QKeyButton *button, const QStringList &input, CaptureRun &run)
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
    if (!XDoTool::run(XDoTool::click(button)))
        return false;
    const bool ended = QTest::qWaitFor([&] { return run.started && button->isEnabled(); }, 15000);
    run.milliseconds = clock.elapsed();
    watcher.stop();
    if (!input.isEmpty() && !XDoTool::finish(inputProcess))
        return false;
    return ended;
}

void TestX11Capture::capture_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("actionIndex");
    QTest::addColumn<QString>("pointAt"); // widget the pointer goes to first, if any
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("Space released")
        << "avancer" << 0 << QString() << QStringList { "key", "space" } << 32 << "Espace";
    QTest::newRow("left button over Appliquer")
        << "reculer" << 1 << "applyButton" << QStringList { "click", "1" } << 1 << "Clic G";
    QTest::newRow("left button over Annuler")
        << "droite" << 2 << "cancelButton" << QStringList { "click", "1" } << 1 << "Clic G";
    QTest::newRow("middle button over Enregistrer")
        << "gauche" << 3 << "saveAndQuitButton" << QStringList { "click", "2" } << 4 << "Clic R";
    // Xvfb's default keymap has AltGr as ISO_Level3_Shift, which Qt reports
    // as Key_AltGr with no modifier.
    QTest::newRow("AltGr released") << "sauter" << 4 << QString()
                                    << QStringList { "key", "ISO_Level3_Shift" } << 165 << "Alt D";
}

void TestX11Capture::capture()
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
    commands += input;

    CaptureRun run;
    QVERIFY(runCapture(button, commands, run));
    QCOMPARE(run.keyboardGrab, QStringLiteral("AlreadyGrabbed"));
    QCOMPARE(run.pointerGrab, QStringLiteral("AlreadyGrabbed"));
    QVERIFY2(run.milliseconds < 3000, "the capture did not end on the input");
    QCOMPARE(button->text(), name);
    QCOMPARE(int(button->key()), code);
    capturedCodes.insert(actionIndex, code);

    // The grabs are given back, and the press went to the capture alone:
    // no saving button reacted and the page did not change.
    QTRY_COMPARE(probe.grabKeyboard(), QStringLiteral("Success"));
    QTRY_COMPARE(probe.grabPointer(), QStringLiteral("Success"));
    QVERIFY(window->isVisible());
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QCOMPARE(tabs(*window)->currentIndex(), touchesTab);
}

void TestX11Capture::captureTimesOut()
{
    QKeyButton *button = keyButton(*window, QStringLiteral("accroupir"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Ctrl"));

    CaptureRun run;
    QVERIFY(runCapture(button, {}, run));
    QCOMPARE(run.keyboardGrab, QStringLiteral("AlreadyGrabbed"));
    QCOMPARE(run.pointerGrab, QStringLiteral("AlreadyGrabbed"));
    const QStringList countdown { "Appuyez...5", "Appuyez...4", "Appuyez...3", "Appuyez...2",
                                  "Appuyez...1" };
    QCOMPARE(run.texts, countdown);
    QVERIFY2(run.milliseconds >= 4900 && run.milliseconds < 9000,
             qPrintable(QStringLiteral("took %1 ms").arg(run.milliseconds)));
    QCOMPARE(button->text(), QStringLiteral("Ctrl"));
    QCOMPARE(int(button->key()), 17);
    QTRY_COMPARE(probe.grabKeyboard(), QStringLiteral("Success"));
    QTRY_COMPARE(probe.grabPointer(), QStringLiteral("Success"));
}

void TestX11Capture::applyWritesCapturedKeys()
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

QTEST_MAIN(TestX11Capture)
#include "tst_x11capture.moc"
