#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include "app/windowmemory.h"
#include "gamefoldertest.h"
#include "windowtest.h"

namespace {

QTabWidget *tabsOf(ConfigWindow &window)
{
    return window.findChild<QTabWidget *>(QStringLiteral("tabs"));
}

} // namespace

// The window's size, place and front tab, remembered in the editor's own
// settings file and given back only where they fit the screens of the day.
// The offscreen platform has one screen of 800 x 600 pixels.
class tst_WindowMemory : public GameFolderTest
{
    Q_OBJECT

private slots:
    void fits_data();
    void fits();
    void remembersSizePlaceAndTab();
    void refusesWhatNoLongerFits_data();
    void refusesWhatNoLongerFits();

private:
    QString settingsFile() const;
};

// The editor's own folder, made by the first save.
QString tst_WindowMemory::settingsFile() const
{
    return gameFolder().path() + QStringLiteral("/editeur/tavrenox-config.ini");
}

void tst_WindowMemory::fits_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<bool>("fits");

    const QRect laptop(0, 0, 1366, 728); // a task bar below
    const QRect monitor(1366, -200, 1920, 1080); // to its right, higher
    QTest::newRow("within the screen") << QRect(100, 50, 900, 600) << QList { laptop } << true;
    QTest::newRow("the whole free area") << laptop << QList { laptop } << true;
    QTest::newRow("over the task bar") << QRect(100, 200, 900, 600) << QList { laptop } << false;
    QTest::newRow("larger than the area") << QRect(0, 0, 1400, 700) << QList { laptop } << false;
    QTest::newRow("left of the screen") << QRect(-20, 50, 900, 600) << QList { laptop } << false;
    QTest::newRow("on the second screen")
        << QRect(1500, -150, 1200, 900) << QList { laptop, monitor } << true;
    QTest::newRow("the second screen unplugged")
        << QRect(1500, -150, 1200, 900) << QList { laptop } << false;
    QTest::newRow("across both screens")
        << QRect(1000, 0, 900, 600) << QList { laptop, monitor } << false;
    QTest::newRow("a smaller resolution since")
        << QRect(0, 0, 1200, 700) << QList { QRect(0, 0, 1024, 728) } << false;
    QTest::newRow("nothing remembered") << QRect() << QList { laptop } << false;
}

void tst_WindowMemory::fits()
{
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, areas);
    QFETCH(bool, fits);

    QCOMPARE(WindowMemory::fits(frame, areas), fits);
}

void tst_WindowMemory::remembersSizePlaceAndTab()
{
    QRect chosen;
    {
        ConfigWindow window;
        new WindowMemory(&window, tabsOf(window), settingsFile());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(tabsOf(window)->currentIndex(), 0);
        // A size of the player's, which the pages' width bounds, wider with
        // Windows' fonts, its frame on the screen.
        const int width = qMax(640, window.minimumWidth());
        const int frameRight = window.frameGeometry().right() - window.geometry().right();
        const int roomLeft = window.screen()->availableGeometry().right() - frameRight - width + 1;
        chosen = QRect(qMin(40, roomLeft), 30, width, 480);
        window.setGeometry(chosen);
        tabsOf(window)->setCurrentIndex(1);
        QVERIFY(window.close());
    }
    QVERIFY(QFile::exists(settingsFile()));

    ConfigWindow window;
    new WindowMemory(&window, tabsOf(window), settingsFile());
    QCOMPARE(tabsOf(window)->currentIndex(), 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), chosen);
    QCOMPARE(tabsOf(window)->currentIndex(), 1);
}

void tst_WindowMemory::refusesWhatNoLongerFits_data()
{
    QTest::addColumn<QRect>("frame");

    QTest::newRow("larger than the screen") << QRect(0, 0, 1280, 1000);
    QTest::newRow("on a screen unplugged since") << QRect(1280, 0, 640, 480);
    QTest::newRow("partly off the screen") << QRect(400, 300, 640, 480);
}

// The window then takes the size of a first start, whole on the screen; the
// tab comes back all the same.
void tst_WindowMemory::refusesWhatNoLongerFits()
{
    QFETCH(QRect, frame);

    QSize firstSize;
    {
        ConfigWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        firstSize = window.size();
    }
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("fenetre/cadre"), frame);
        settings.setValue(QStringLiteral("fenetre/taille"), frame.size());
        settings.setValue(QStringLiteral("fenetre/onglet"), 2);
    }

    ConfigWindow window;
    new WindowMemory(&window, tabsOf(window), settingsFile());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), firstSize);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    QCOMPARE(tabsOf(window)->currentIndex(), 2);
}

QTEST_MAIN(tst_WindowMemory)
#include "tst_windowmemory.moc"
