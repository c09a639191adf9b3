// Closing the window during a key capture, on a real X server with a window
// manager: a click on the title bar's close button and Alt+F4 close the
// window as they do outside a capture, and bind nothing.
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "servergamefolder.h"
#include "tabclick.h"
#include "tests/capturetest.h"
#include "xdotool.h"

namespace {

// The commands that move the pointer to the close button of the window
// manager's title bar: Openbox puts it last at the right, as high as the
// title bar and as wide.
QStringList pointAtCloseButton(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const int title = window->geometry().top() - frame.top();
    const QPoint button(frame.right() - title / 2, frame.top() + title / 2);
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    return { QStringLiteral("mousemove"), QString::number(qRound(button.x() * ratio)),
             QString::number(qRound(button.y() * ratio)) };
}

} // namespace

class tst_X11Close : public GameFolderTest
{
    Q_OBJECT

public:
    tst_X11Close()
        : GameFolderTest(Scope::WholeProgram)
    {
    }

private slots:
    void initTestCase();
    void closeDuringACapture_data();
    void closeDuringACapture();
};

void tst_X11Close::initTestCase()
{
    if (!qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("closing through the title bar needs a window manager");
    QVERIFY(startOnTheServer(gameFolder()));
}

void tst_X11Close::closeDuringACapture_data()
{
    QTest::addColumn<bool>("closeButton"); // else Alt+F4
    QTest::newRow("close button") << true;
    QTest::newRow("Alt+F4") << false;
}

void tst_X11Close::closeDuringACapture()
{
    QFETCH(bool, closeButton);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window manager frames the window a moment after it appears.
    QTRY_VERIFY(window.frameGeometry().top() < window.geometry().top());
    QVERIFY(clickTab(tabs(window), 1));
    QKeyButton *avancer = keyButton(window, QStringLiteral("avancer"));
    CloseProbe probe(&window, QString());

    // The capture runs inside the event processing of the waits below.
    bool counted = false;
    QTimer countdown;
    connect(&countdown, &QTimer::timeout, this,
            [&] { counted = counted || avancer->text().startsWith(QStringLiteral("Appuyez")); });
    countdown.start(10);
    const QStringList close = closeButton
        ? pointAtCloseButton(&window) << QStringLiteral("sleep") << QStringLiteral("0.3")
                                      << QStringLiteral("click") << QStringLiteral("1")
        : QStringList { QStringLiteral("key"), QStringLiteral("alt+F4") };
    QProcess input;
    XDoTool::start(input,
                   XDoTool::click(avancer)
                       << QStringLiteral("sleep") << QStringLiteral("0.5") << close);
    // Events are processed meanwhile, so that the capture starts before
    // the rest of the input comes.
    QTRY_VERIFY_WITH_TIMEOUT(input.state() == QProcess::NotRunning, 10000);
    QVERIFY(XDoTool::finish(input));
    QTRY_VERIFY_WITH_TIMEOUT(probe.closed, 10000);
    QVERIFY(counted);
    QVERIFY(!window.isVisible());
    QTRY_VERIFY(!avancer->text().startsWith(QStringLiteral("Appuyez")));
    QCOMPARE(avancer->key(), 90u);
    QCOMPARE(avancer->text(), QStringLiteral("Z"));
    QVERIFY(!QFile::exists(QLatin1String(Config::FileName)));
}

QTEST_MAIN(tst_X11Close)
#include "tst_x11close.moc"
