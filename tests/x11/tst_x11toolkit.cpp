// The window as a French player sees it on a real X server: the toolkit's
// own context menu in French, and, with a window manager, the title bar
// with the program's title and icon. Screenshots go into the build tree.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "app/config_window.h"
#include "app/toolkittranslation.h"
#include "icon/appicon.h"
#include "screenname.h"
#include "tests/playerfoldertest.h"
#include "xdotool.h"

namespace {

// The part of the screen that the rectangle, in the toolkit's units, covers.
QImage screenPart(QScreen *screen, const QRect &area)
{
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// What xprop says of a property of the window.
QString windowProperty(const QWidget *window, const QString &property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(window->winId()), property });
    if (!xprop.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

} // namespace

class tst_X11Toolkit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenuIsFrench();
    void titleBarHasTitleAndIcon();

private:
    std::unique_ptr<ConfigWindow> window;
    QDir screenshotDir;
};

void tst_X11Toolkit::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(ToolkitTranslation::install(QCoreApplication::instance()));
    QVERIFY2(QDir::setCurrent(QStringLiteral(DEMO_DIR)), "no demo game folder in the build tree");
    screenshotDir.setPath(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(screenshotDir.mkpath(QStringLiteral(".")));
    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
}

// A right click in "serveur tchat", through the server.
void tst_X11Toolkit::contextMenuIsFrench()
{
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("tchatEdit"));
    QVERIFY(edit);
    QVERIFY(XDoTool::run(XDoTool::click(edit, 3)));
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QStringList entries;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    for (const char *entry : { "Copier", "Coller", "Tout sélectionner" })
        QVERIFY2(entries.contains(QString::fromUtf8(entry)), qPrintable(entries.join(u',')));

    const QRect shown = window->frameGeometry().united(menu->frameGeometry());
    menu->repaint();
    // Named after the screen, so that the run with a window manager keeps its own.
    const QString path = screenshotDir.filePath(QStringLiteral("menu-contextuel")
                                                + screenSuffix(window.get(), QSize(1280, 1024))
                                                + QStringLiteral(".png"));
    QVERIFY2(screenPart(window->screen(), shown).save(path), qPrintable(path));
    menu->close();
}

// With a window manager: the title bar, its title and the icon at every size.
void tst_X11Toolkit::titleBarHasTitleAndIcon()
{
    if (!qEnvironmentVariableIsSet("XVFB_WM"))
        QSKIP("no window manager draws a title bar here");
    QTRY_VERIFY(window->frameGeometry() != window->geometry());
    const QString name = windowProperty(window.get(), QStringLiteral("_NET_WM_NAME"));
    QVERIFY2(name.contains(QStringLiteral("Réglages de Tavrenox")), qPrintable(name));
    const QString icon = windowProperty(window.get(), QStringLiteral("_NET_WM_ICON"));
    // The toolkit leaves out the 256 pixels of Explorer's large views, which
    // would not fit one request to the server.
    for (const int size : AppIcon::sizes) {
        if (size >= 256)
            continue;
        const QString entry = QStringLiteral("Icon (%1 x %1)").arg(size);
        QVERIFY2(icon.contains(entry), qPrintable(entry));
    }

    const QRect frame = window->frameGeometry();
    const QRect titleBar(frame.topLeft(),
                         QSize(frame.width(), window->geometry().top() - frame.top() + 40));
    const QString path = screenshotDir.filePath(QStringLiteral("barre-de-titre-wm.png"));
    QVERIFY2(screenPart(window->screen(), titleBar).save(path), qPrintable(path));
}

QTEST_MAIN(tst_X11Toolkit)
#include "tst_x11toolkit.moc"
