#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "app/noticeline.h"
#include "gamefoldertest.h"
#include "windowtest.h"

// The line left of the saving buttons, in the window at the size it opens
// with: each of its French texts shows whole, neither end cut off.
class tst_NoticeLine : public GameFolderTest
{
    Q_OBJECT

private slots:
    void wholeTextAtTheDefaultWidth_data();
    void wholeTextAtTheDefaultWidth();
};

void tst_NoticeLine::wholeTextAtTheDefaultWidth_data()
{
    QTest::addColumn<int>("notice"); // -1 for the capture's hint
    QTest::newRow("saved") << int(NoticeLine::Notice::Saved);
    QTest::newRow("wheel during a capture") << int(NoticeLine::Notice::WheelDuringCapture);
    QTest::newRow("unknown key") << int(NoticeLine::Notice::UnknownKey);
    QTest::newRow("capture's hint") << -1;
}

void tst_NoticeLine::wholeTextAtTheDefaultWidth()
{
    QFETCH(int, notice);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *line = window.findChild<NoticeLine *>(QStringLiteral("notice"));
    QVERIFY(line);
    auto *apply = window.findChild<QWidget *>(QStringLiteral("applyButton"));
    const QRect buttonsBefore = apply->geometry();
    if (notice < 0)
        line->setCaptureRunning(true);
    else
        line->tell(NoticeLine::Notice(notice));
    QVERIFY(line->isVisible());
    QTRY_COMPARE(apply->geometry(), buttonsBefore);

    const QRect room = line->contentsRect();
    const QRect needed = line->fontMetrics().boundingRect(
        room, int(line->alignment()) | Qt::TextWordWrap, line->text());
    QVERIFY2(room.contains(needed),
             qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5 of a window %6 wide")
                            .arg(line->text())
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(window.width())));
}

QTEST_MAIN(tst_NoticeLine)
#include "tst_noticeline.moc"
