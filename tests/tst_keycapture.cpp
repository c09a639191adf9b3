#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "capturetest.h"

using namespace ConfigFixtures;

namespace {

// Codes no key button can hold: 0 for "avancer", 300 for "reculer", -5 for
// "droite"; the rest as by default.
const QByteArray outOfRangeKeys = "0,300,-5,81,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,113,"
                                  "112,122,82,49,50,51,52,53,54,55,13,9,84,59";
const QByteArray outOfRangeFile = "[keys]\r\n" + outOfRangeKeys + "\r\n";

// What the buttons of that file hold, as every capture stores it.
QList<int> clampedOutOfRange()
{
    QList<int> codes = defaultKeys();
    codes[0] = 1;
    codes[1] = 255;
    codes[2] = 255;
    return codes;
}

// A turn of the wheel as the platform delivers it: to the window, which
// routes it to a widget.
void turnWheel(ConfigWindow &window, QPoint position)
{
    QWheelEvent wheel(position, window.mapToGlobal(position), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.windowHandle(), &wheel);
}

enum class Input { KeyRelease, MouseClick };

} // namespace

Q_DECLARE_METATYPE(Input)

// Captures driven through the window's own event routing, as the platform
// delivers input: key and mouse events are aimed at the window, which hands
// them to the widget holding the grab.
class tst_KeyCapture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void capture_data();
    void capture();
    void keyPressAloneWaits();
    void wheelDuringCapture();
    void outOfRangeCodesFromFile();
    void timeOut();
    void closeDuringCapture();

private:
    std::unique_ptr<GameFolder> gameFolder;
};

void tst_KeyCapture::init()
{
    gameFolder = std::make_unique<GameFolder>();
    QVERIFY(gameFolder->isValid());
}

void tst_KeyCapture::cleanup()
{
    gameFolder.reset();
}

void tst_KeyCapture::capture_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    const int none = Qt::NoModifier;
    QTest::newRow("Space released") << "avancer" << 0 << Input::KeyRelease << int(Qt::Key_Space)
                                    << none << 0 << QString() << 32 << "Espace";
    QTest::newRow("Tab released") << "sauter" << 4 << Input::KeyRelease << int(Qt::Key_Tab) << none
                                  << 0 << QString() << 9 << "Tab";
    QTest::newRow("Control released") << "reculer" << 1 << Input::KeyRelease << int(Qt::Key_Control)
                                      << none << 0 << QString() << 17 << "Ctrl";
    QTest::newRow("Control released with Alt is AltGr")
        << "droite" << 2 << Input::KeyRelease << int(Qt::Key_Control) << int(Qt::AltModifier) << 0
        << QString() << 165 << "Alt D";
    QTest::newRow("Alt released is the left Alt")
        << "gauche" << 3 << Input::KeyRelease << int(Qt::Key_Alt) << none << 0 << QString() << 164
        << "Alt G";
    QTest::newRow("Meta above 255 is held as 255")
        << "suicide" << 13 << Input::KeyRelease << int(Qt::Key_Meta) << none << 0 << QString()
        << 255 << QString::fromUtf8("ÿ");

    QTest::newRow("left click on Appliquer")
        << "recharger" << 22 << Input::MouseClick << 0 << none << int(Qt::LeftButton)
        << "applyButton" << 1 << "Clic G";
    QTest::newRow("left click on the capturing button")
        << "viser" << 14 << Input::MouseClick << 0 << none << int(Qt::LeftButton) << QString() << 1
        << "Clic G";
    QTest::newRow("middle click on Annuler")
        << "sauter" << 4 << Input::MouseClick << 0 << none << int(Qt::MiddleButton)
        << "cancelButton" << 4 << "Clic R";
    QTest::newRow("right click on the armes tab")
        << "courir" << 16 << Input::MouseClick << 0 << none << int(Qt::RightButton) << "armes tab"
        << 2 << "Clic D";
    QTest::newRow("extra button on another key button")
        << "pompe" << 24 << Input::MouseClick << 0 << none << int(Qt::XButton1) << "avancer" << 5
        << "Clic X1";
}

void tst_KeyCapture::capture()
{
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(Input, input);
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, button);
    QFETCH(QString, target);
    QFETCH(int, code);
    QFETCH(QString, text);

    ConfigWindow window;
    showKeysPage(window);
    QKeyButton *keyButton = ::keyButton(window, action);
    QVERIFY(keyButton);
    const QPoint aim = aimPoint(window, target, keyButton);
    QVERIFY(!aim.isNull());
    std::vector<std::unique_ptr<QSignalSpy>> pressedSpies;
    for (QAbstractButton *other : window.findChildren<QAbstractButton *>()) {
        if (other != keyButton)
            pressedSpies.push_back(std::make_unique<QSignalSpy>(other, &QAbstractButton::pressed));
    }

    const Observation seen = runCapture(window, keyButton, [&] {
        if (input == Input::KeyRelease) {
            QTest::keyRelease(window.windowHandle(), Qt::Key(qtKey),
                              Qt::KeyboardModifiers(modifiers));
        } else {
            QTest::mouseClick(window.windowHandle(), Qt::MouseButton(button), Qt::NoModifier, aim);
        }
    });
    verifyCaptureRan(seen, window);
    QCOMPARE(keyButton->text(), text);
    QCOMPARE(keyButton->key(), unsigned(code));

    // The input went to the capture only: no button pressed, no tab changed,
    // nothing saved, the window still open.
    for (const auto &spy : pressedSpies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(tabs(window)->currentIndex(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("data/config.ini")));
    QVERIFY(window.isVisible());

    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), index, code)));
}

void tst_KeyCapture::keyPressAloneWaits()
{
    ConfigWindow window;
    showKeysPage(window);
    QKeyButton *button = keyButton(window, QStringLiteral("avancer"));

    Observation afterPress;
    QTimer release;
    release.setSingleShot(true);
    connect(&release, &QTimer::timeout, &window, [&] {
        afterPress = observe(window, button);
        QTest::keyRelease(window.windowHandle(), Qt::Key_A);
    });
    const Observation seen = runCapture(window, button, [&] {
        QTest::keyPress(window.windowHandle(), Qt::Key_A);
        release.start(300);
    });
    verifyCaptureRan(seen, window);
    QVERIFY2(afterPress.capturing, "a key press ended the capture");
    QCOMPARE(afterPress.text, QStringLiteral("Appuyez...5"));
    QCOMPARE(afterPress.enabledKeyButtons, 0);

    QCOMPARE(button->text(), QStringLiteral("A"));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 0, 65)));
}

void tst_KeyCapture::wheelDuringCapture()
{
    ConfigWindow window;
    showKeysPage(window);
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    QTabBar *bar = tabs(window)->tabBar();
    const QPoint overTabs = bar->mapTo(&window, bar->rect().center());

    int tabAfterWheel = -1;
    bool capturingAfterWheel = false;
    const Observation seen = runCapture(window, button, [&] {
        turnWheel(window, overTabs);
        tabAfterWheel = tabs(window)->currentIndex();
        capturingAfterWheel = window.isCapturing();
        QTest::keyRelease(window.windowHandle(), Qt::Key_Tab);
    });
    verifyCaptureRan(seen, window);
    QCOMPARE(tabAfterWheel, 1);
    QVERIFY2(capturingAfterWheel, "the wheel ended the capture");
    QCOMPARE(button->text(), QStringLiteral("Tab"));

    // Once the capture is over the wheel works again.
    turnWheel(window, overTabs);
    QCOMPARE_NE(tabs(window)->currentIndex(), 1);
}

void tst_KeyCapture::outOfRangeCodesFromFile()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    showKeysPage(window);

    QCOMPARE(keyButton(window, QStringLiteral("avancer"))->text(), QStringLiteral("Clic G"));
    QCOMPARE(keyButton(window, QStringLiteral("reculer"))->text(), QString::fromUtf8("ÿ"));
    QCOMPARE(keyButton(window, QStringLiteral("droite"))->text(), QString::fromUtf8("ÿ"));

    // Until a capture ends, the record keeps what the file says.
    QCOMPARE(savedKeysLine(window), outOfRangeKeys);

    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    const Observation seen = runCapture(
        window, button, [&] { QTest::keyRelease(window.windowHandle(), Qt::Key_Tab); });
    verifyCaptureRan(seen, window);
    QCOMPARE(savedKeysLine(window), keysLine(withCode(clampedOutOfRange(), 4, 9)));
}

void tst_KeyCapture::timeOut()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    showKeysPage(window);
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));

    QStringList texts;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, &window, [&] {
        if (texts.isEmpty() || texts.constLast() != button->text())
            texts << button->text();
    });
    sampler.start(20);
    QElapsedTimer clock;
    clock.start();
    const Observation seen = runCapture(window, button, {});
    const qint64 elapsed = clock.elapsed();
    sampler.stop();

    verifyCaptureRan(seen, window);
    QCOMPARE(
        texts,
        QStringList({ "Appuyez...5", "Appuyez...4", "Appuyez...3", "Appuyez...2", "Appuyez...1" }));
    // Fifty ticks of at least 100 ms each.
    QVERIFY2(elapsed >= 5000, qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(button->key(), 32u);

    // The binding is unchanged, yet all 34 codes went into the record: the
    // ones the buttons clamp are saved clamped.
    QCOMPARE(savedKeysLine(window), keysLine(clampedOutOfRange()));
}

void tst_KeyCapture::closeDuringCapture()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    showKeysPage(window);
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));

    const Observation seen = runCapture(window, button, [&] {
        // What the title bar's close button sends.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.windowHandle(), &close);
    });
    verifyCaptureRan(seen, window);
    QVERIFY(!window.isVisible());
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(GameFolder::savedSettings(), outOfRangeFile);
}

QTEST_MAIN(tst_KeyCapture)
#include "tst_keycapture.moc"
