#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "capturetest.h"
#include "gamefoldertest.h"
#include "picturetest.h"
#include "rowstyle.h"

#ifdef Q_OS_WIN
#include <windows.h>
// Words of the tests, not the 16-bit pointer kinds.
#undef near
#undef far
#endif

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

enum class Input { KeyRelease, MouseClick };

// Notes each text the button shows, once per change, until stopped.
class TextRecorder
{
public:
    explicit TextRecorder(const QKeyButton *button)
    {
        QObject::connect(&sampler, &QTimer::timeout, button, [this, button] {
            if (texts.isEmpty() || texts.constLast() != button->text())
                texts << button->text();
        });
        sampler.start(20);
    }

    QStringList stop()
    {
        sampler.stop();
        return texts;
    }

private:
    QTimer sampler;
    QStringList texts;
};

// How many pixels of two pictures of one size differ visibly.
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            count += colourDistance(first.pixel(x, y), second.pixel(x, y)) > 24 ? 1 : 0;
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Input)

// Captures driven through the window's own event routing, as the platform
// delivers input: key and mouse events are aimed at the window, which hands
// them to the widget holding the grab.
class tst_KeyCapture : public GameFolderTest
{
    Q_OBJECT

private slots:

    void capture_data();
    void capture();
    void keyPressAloneWaits();
    void unknownKeyBindsNothing();
    void nativeKeyCode();
#ifdef Q_OS_WIN
    void releaseWithoutPress_data();
    void releaseWithoutPress();
#endif
    void wheelDuringCapture();
    void escapeCancels();
    void returnStartsCapture_data();
    void returnStartsCapture();
    void outOfRangeCodesFromFile();
    void timeOut();
    void closeDuringCapture_data();
    void closeDuringCapture();
    void spaceAfterCaptureCapturesAgain_data();
    void spaceAfterCaptureCapturesAgain();
    void capturingButtonDoesNotLookDisabled_data();
    void capturingButtonDoesNotLookDisabled();
};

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
    QTest::newRow("keypad minus released")
        << "explosif" << 29 << Input::KeyRelease << int(Qt::Key_Minus) << int(Qt::KeypadModifier)
        << 0 << QString() << 109 << "-";
    QTest::newRow("top row minus released")
        << "sniper" << 28 << Input::KeyRelease << int(Qt::Key_Minus) << none << 0 << QString() << 54
        << "6";
    QTest::newRow("! released is its own key, not Page Up")
        << "suicide" << 13 << Input::KeyRelease << int(Qt::Key_Exclam) << none << 0 << QString()
        << 223 << "!";
    QTest::newRow("dead circumflex released")
        << "inverser S" << 12 << Input::KeyRelease << int(Qt::Key_Dead_Circumflex) << none << 0
        << QString() << 221 << "^";
    QTest::newRow("Print Screen released")
        << "3eme pers" << 11 << Input::KeyRelease << int(Qt::Key_Print) << none << 0 << QString()
        << 44 << "Print Scr";
    QTest::newRow("Meta released is the left Windows key")
        << "aff.points" << 15 << Input::KeyRelease << int(Qt::Key_Meta) << none << 0 << QString()
        << 91 << "Win keft";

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
    QVERIFY(showKeysPage(window));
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
            // No text: the toolkit's test keyboard knows none for dead keys.
            QTest::sendKeyEvent(QTest::Release, window.windowHandle(), Qt::Key(qtKey), QString(),
                                Qt::KeyboardModifiers(modifiers));
        } else {
            QTest::mouseClick(window.windowHandle(), Qt::MouseButton(button), Qt::NoModifier, aim);
        }
    });
    QVERIFY(verifyCaptureRan(seen, window));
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
    QVERIFY(showKeysPage(window));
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
    QVERIFY(verifyCaptureRan(seen, window));
    QVERIFY2(afterPress.capturing, "a key press ended the capture");
    QCOMPARE(afterPress.text, QStringLiteral("Appuyez...5"));
    QCOMPARE(afterPress.enabledKeyButtons, 1);

    QCOMPARE(button->text(), QStringLiteral("A"));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 0, 65)));
}

// A key with no code the game reads ends the capture at once, as a time-out
// would: the binding stays, and the window says why for a moment.
void tst_KeyCapture::unknownKeyBindsNothing()
{
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    auto *notice = window.findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(captureKey(window, button, Qt::Key_Hyper_L));
    QVERIFY2(clock.elapsed() < 1000, "the capture did not end on the release");
    QCOMPARE(button->key(), 32u);
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Touche inconnue du jeu : l'action garde sa touche"));
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 4000);
    QVERIFY2(clock.elapsed() >= 1000,
             qPrintable(QStringLiteral("the notice lasted only %1 ms").arg(clock.elapsed())));
    QCOMPARE(savedKeysLine(window), keysLine(defaultKeys()));
}

// Windows gives the key's own code with each key event, whatever the
// layout; elsewhere the event's native key is the system's own code, which
// is no Windows code.
void tst_KeyCapture::nativeKeyCode()
{
#ifdef Q_OS_WIN
    // The apostrophe of a US layout.
    const int qtKey = Qt::Key_Apostrophe;
    const quint32 nativeKey = 0xde; // VK_OEM_7
    const unsigned int code = 0xde;
    const QString text = QString::fromUtf8("²");
#else
    // X11's key symbol of "!", which as a Windows code would be Page Up.
    const int qtKey = Qt::Key_Exclam;
    const quint32 nativeKey = 0x21;
    const unsigned int code = 223;
    const QString text = QStringLiteral("!");
#endif
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    const Observation seen = runCapture(window, button, [&] {
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, 0, nativeKey, 0);
        QCoreApplication::sendEvent(window.windowHandle(), &release);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(button->key(), code);
    QCOMPARE(button->text(), text);
}

#ifdef Q_OS_WIN
namespace {

// The window as Windows reaches it, with its own messages before the
// toolkit's events.
class NativeWindow : public ConfigWindow
{
public:
    using ConfigWindow::nativeEvent;

    void send(UINT message, WPARAM key)
    {
        MSG msg = {};
        msg.message = message;
        msg.wParam = key;
        qintptr result = 0;
        nativeEvent(QByteArrayLiteral("windows_generic_MSG"), &msg, &result);
    }
};

} // namespace

void tst_KeyCapture::releaseWithoutPress_data()
{
    QTest::addColumn<QList<int>>("messages"); // key down or up, then its virtual-key code
    QTest::addColumn<unsigned int>("code");
    QTest::addColumn<QString>("text");

    // Wine sends a dead key's release alone, Windows Print Screen's.
    QTest::newRow("dead ^ released alone")
        << QList<int> { WM_KEYUP, VK_OEM_6 } << 221u << QStringLiteral("^");
    QTest::newRow("Print Screen released alone")
        << QList<int> { WM_KEYUP, VK_SNAPSHOT } << 44u << QStringLiteral("Print Scr");
    // The toolkit's own release ends these: here the Tab that follows does.
    QTest::newRow("a key pressed and released")
        << QList<int> { WM_KEYDOWN, 'A', WM_KEYUP, 'A' } << 9u << QStringLiteral("Tab");
    QTest::newRow("Alt released alone")
        << QList<int> { WM_SYSKEYUP, VK_MENU } << 9u << QStringLiteral("Tab");
}

void tst_KeyCapture::releaseWithoutPress()
{
    QFETCH(QList<int>, messages);
    QFETCH(unsigned int, code);
    QFETCH(QString, text);

    NativeWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    const Observation seen = runCapture(window, button, [&] {
        for (int i = 0; i + 1 < messages.size(); i += 2)
            window.send(UINT(messages[i]), WPARAM(messages[i + 1]));
        if (window.isCapturing())
            QTest::keyRelease(window.windowHandle(), Qt::Key_Tab);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(button->key(), code);
    QCOMPARE(button->text(), text);
}
#endif

void tst_KeyCapture::wheelDuringCapture()
{
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    QTabBar *bar = tabs(window)->tabBar();
    const QPoint overTabs = bar->mapTo(&window, bar->rect().center());

    auto *notice = window.findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);

    int tabAfterWheel = -1;
    bool capturingAfterWheel = false;
    QString noticeAfterWheel;
    QString noticeLater;
    const Observation seen = runCapture(window, button, [&] {
        turnWheel(window, overTabs);
        tabAfterWheel = tabs(window)->currentIndex();
        capturingAfterWheel = window.isCapturing();
        noticeAfterWheel = notice->isVisible() ? notice->text() : QString();
        // A moment later the line says again how to end the capture.
        QTimer::singleShot(2500, &window, [&] {
            noticeLater = notice->isVisible() ? notice->text() : QString();
            QTest::keyRelease(window.windowHandle(), Qt::Key_Tab);
        });
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(tabAfterWheel, 1);
    QVERIFY2(capturingAfterWheel, "the wheel ended the capture");
    QCOMPARE(noticeAfterWheel,
             QString::fromUtf8("La molette ne peut pas être attribuée à une action"));
    QCOMPARE(noticeLater, QString::fromUtf8("Échap annule la saisie"));
    QCOMPARE(button->text(), QStringLiteral("Tab"));
    // The hint is gone: Tab is "Tchat global"'s key too, which the line
    // says now.
    QCOMPARE(notice->text(), QStringLiteral("Touche aussi utilisée par Tchat global"));

    // Once the capture is over the wheel works again.
    turnWheel(window, overTabs);
    QCOMPARE_NE(tabs(window)->currentIndex(), 1);
}

// Escape ends a capture at once, the key as it was, as after a time-out;
// the window says so while the capture runs.
void tst_KeyCapture::escapeCancels()
{
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    auto *notice = window.findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());

    QString hint;
    QElapsedTimer clock;
    clock.start();
    const Observation seen = runCapture(window, button, [&] {
        hint = notice->isVisible() ? notice->text() : QString();
        QTest::keyPress(window.windowHandle(), Qt::Key_Escape);
        QTest::keyRelease(window.windowHandle(), Qt::Key_Escape);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(hint, QString::fromUtf8("Échap annule la saisie"));
    QVERIFY(!notice->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(button->key(), 32u);
    QCOMPARE(savedKeysLine(window), keysLine({}));
}

void tst_KeyCapture::returnStartsCapture_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Return and Enter start a capture on the focused key button as Space
// does, once the key is up again: its release is not taken as the binding.
void tst_KeyCapture::returnStartsCapture()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    window.activateWindow();
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    button->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), button);

    const Observation seen = runCapture(
        window, button, [&] { QTest::keyRelease(window.windowHandle(), Qt::Key_A); },
        [&] {
            QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(button->text(), QStringLiteral("A"));
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 4, 65)));
}

void tst_KeyCapture::outOfRangeCodesFromFile()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    QVERIFY(showKeysPage(window));

    QCOMPARE(keyButton(window, QStringLiteral("avancer"))->text(), QStringLiteral("Clic G"));
    QCOMPARE(keyButton(window, QStringLiteral("reculer"))->text(), QString::fromUtf8("ÿ"));
    QCOMPARE(keyButton(window, QStringLiteral("droite"))->text(), QString::fromUtf8("ÿ"));

    // Until a capture ends, the record keeps what the file says.
    QCOMPARE(savedKeysLine(window), outOfRangeKeys);

    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    QVERIFY(captureKey(window, button, Qt::Key_Tab));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(clampedOutOfRange(), 4, 9)));
}

void tst_KeyCapture::timeOut()
{
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));

    TextRecorder recorder(button);
    QElapsedTimer clock;
    clock.start();
    const Observation seen = runCapture(window, button, {});
    const qint64 elapsed = clock.elapsed();
    const QStringList texts = recorder.stop();

    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(texts,
             QStringList({ QStringLiteral("Appuyez...5"), QStringLiteral("Appuyez...4"),
                           QStringLiteral("Appuyez...3"), QStringLiteral("Appuyez...2"),
                           QStringLiteral("Appuyez...1") }));
    // Fifty ticks of at least 100 ms each.
    QVERIFY2(elapsed >= 5000, qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(button->key(), 32u);

    // The binding is unchanged, yet all 34 codes went into the record: the
    // ones the buttons clamp are saved clamped.
    QCOMPARE(savedKeysLine(window), keysLine(clampedOutOfRange()));
}

void tst_KeyCapture::closeDuringCapture_data()
{
    QTest::addColumn<bool>("altF4"); // else the title bar's close button
    QTest::newRow("close button") << false;
    QTest::newRow("Alt+F4") << true;
}

// The keys of a close are never bound: the keyboard grab keeps them from the
// system, so the window closes on them itself.
void tst_KeyCapture::closeDuringCapture()
{
    QFETCH(bool, altF4);
    QVERIFY(writeFile(QLatin1String(Config::FileName), outOfRangeFile));
    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));

    TextRecorder recorder(button);
    const Observation seen = runCapture(window, button, [&] {
        if (altF4) {
            QTest::keyPress(window.windowHandle(), Qt::Key_Alt);
            QTest::keyPress(window.windowHandle(), Qt::Key_F4, Qt::AltModifier);
            QTest::keyRelease(window.windowHandle(), Qt::Key_F4, Qt::AltModifier);
            QTest::keyRelease(window.windowHandle(), Qt::Key_Alt);
            return;
        }
        // What the title bar's close button sends.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.windowHandle(), &close);
    });
    const QStringList texts = recorder.stop();
    QVERIFY(verifyCaptureRan(seen, window));
    // The capture ended at once, in the first second of its countdown, so
    // nothing keeps the program running once its window is closed.
    QCOMPARE(texts, QStringList({ QStringLiteral("Appuyez...5") }));
    QVERIFY(!window.isVisible());
    QCOMPARE(button->text(), QStringLiteral("Espace"));
    QCOMPARE(button->key(), 32u);
    QCOMPARE(GameFolder::savedSettings(), outOfRangeFile);
}

void tst_KeyCapture::spaceAfterCaptureCapturesAgain_data()
{
    QTest::addColumn<bool>("timeOut");
    QTest::newRow("after a key was bound") << false;
    QTest::newRow("after a time-out") << true;
}

// The focus is back on the key button after a capture, so Space captures
// for the same action again instead of pressing a saving button; a stand-in
// game tells whether "Enregistrer et jouer" was pressed.
void tst_KeyCapture::spaceAfterCaptureCapturesAgain()
{
    QFETCH(bool, timeOut);
    if (!shellScripts)
        QSKIP("The stand-in game is a shell script");
    QVERIFY(writeGame(QStringLiteral("tavrenox.exe"), "touch game-ran\n"));

    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    const Observation first = runCapture(window, button, [&] {
        if (!timeOut)
            QTest::keyRelease(window.windowHandle(), Qt::Key_A);
    });
    QVERIFY(verifyCaptureRan(first, window));
    QCOMPARE(button->text(), QLatin1String(timeOut ? "Espace" : "A"));
    QCOMPARE(QApplication::focusWidget(), button);

    const Observation second = runCapture(
        window, button, [&] { QTest::keyRelease(window.windowHandle(), Qt::Key_Tab); },
        [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Space); });
    QVERIFY(verifyCaptureRan(second, window));
    QCOMPARE(button->text(), QStringLiteral("Tab"));
    QCOMPARE(QApplication::focusWidget(), button);

    // Nothing was saved, no game started, the window is still open.
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
    QVERIFY(!QFile::exists(QStringLiteral("game-ran")));
    QCOMPARE(savedKeysLine(window), keysLine(withCode(defaultKeys(), 4, 9)));
}

void tst_KeyCapture::capturingButtonDoesNotLookDisabled_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("shared"); // the key is marked as used twice

    const QStringList styles = QStyleFactory::keys();
    QVERIFY(!styles.isEmpty());
    for (const QString &style : styles) {
        for (const bool dark : { false, true }) {
            for (const bool shared : { false, true }) {
                QTest::addRow("%s, %s palette%s", qPrintable(style), dark ? "dark" : "default",
                              shared ? ", shared key" : "")
                    << style << dark << shared;
            }
        }
    }
}

// While the other 33 key buttons are disabled, the capturing one looks like
// an enabled button showing the countdown, whatever the style and palette.
void tst_KeyCapture::capturingButtonDoesNotLookDisabled()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(bool, shared);

    const RowStyle look(style, dark);
    if (shared) {
        QVERIFY(writeFile(QLatin1String(Config::FileName), settingsWithKeys({ 32 })));
    }

    ConfigWindow window;
    QVERIFY(showKeysPage(window));
    QKeyButton *button = keyButton(window, QStringLiteral("sauter"));
    QCOMPARE(button->toolTip().isEmpty(), !shared);

    QImage during;
    QImage enabledTwin;
    QImage disabledTwin;
    const Observation seen = runCapture(window, button, [&] {
        during = button->grab().toImage();
        // The same button, enabled and disabled, as the style draws it.
        QPushButton twin(button->text(), button->parentWidget());
        twin.setStyleSheet(button->styleSheet());
        twin.setGeometry(button->geometry());
        enabledTwin = twin.grab().toImage();
        twin.setEnabled(false);
        disabledTwin = twin.grab().toImage();
        QTest::keyRelease(window.windowHandle(), Qt::Key_Tab);
    });
    QVERIFY(verifyCaptureRan(seen, window));
    QCOMPARE(during.size(), disabledTwin.size());

    const int fromDisabled = differingPixels(during, disabledTwin);
    const int fromEnabled = differingPixels(during, enabledTwin);
    QVERIFY2(fromDisabled > fromEnabled,
             qPrintable(QStringLiteral("%1 pixels from the disabled look, %2 from the enabled one")
                            .arg(fromDisabled)
                            .arg(fromEnabled)));
    QVERIFY2(differingPixels(enabledTwin, disabledTwin) > 20, "the style draws both alike");
}

QTEST_MAIN(tst_KeyCapture)
#include "tst_keycapture.moc"
