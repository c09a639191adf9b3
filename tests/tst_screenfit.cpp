#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "app/screenfit.h"

// A window fitted to its screen's free area as it is first shown, at the
// size it was given: where it was put, or moved onto the area.
class tst_ScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void movesOntoTheArea_data();
    void movesOntoTheArea();
};

void tst_ScreenFit::movesOntoTheArea_data()
{
    QTest::addColumn<QPoint>("from"); // from the area's top left corner
    QTest::addColumn<QSize>("size"); // less the area's size where not positive
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("toTheTop");

    QTest::newRow("within the area") << QPoint(40, 30) << QSize(300, 200) << true << false;
    QTest::newRow("past its right") << QPoint(-250, 30) << QSize(300, 200) << false << false;
    QTest::newRow("past its bottom") << QPoint(40, -150) << QSize(300, 200) << false << true;
    QTest::newRow("nearly as high as the area, a little low")
        << QPoint(40, 20) << QSize(300, -20) << false << true;
}

// A window that runs past the area's bottom goes up to its top, where its
// title bar stays in reach, whatever the frame; one past the right edge
// moves left only.
void tst_ScreenFit::movesOntoTheArea()
{
    QFETCH(QPoint, from);
    QFETCH(QSize, size);
    QFETCH(bool, stays);
    QFETCH(bool, toTheTop);

    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    new ScreenFit(&window);
    window.resize(size.width() > 0 ? size.width() : available.width() + size.width(),
                  size.height() > 0 ? size.height() : available.height() + size.height());
    // Negative places count from the area's right or bottom edge.
    const QPoint place(
        from.x() >= 0 ? available.left() + from.x() : available.right() + 1 + from.x(),
        from.y() >= 0 ? available.top() + from.y() : available.bottom() + 1 + from.y());
    window.move(place);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The place given before the frame was known, the window's or its
    // frame's, is kept within the frame's width.
    const QRect frame = window.frameGeometry();
    const QMargins margins = window.windowHandle()->frameMargins();
    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("%1, %2, %3 x %4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    if (stays)
        QVERIFY(qAbs(frame.left() - place.x()) <= margins.left());
    if (toTheTop)
        QCOMPARE(frame.top(), available.top());
    else
        QVERIFY(qAbs(frame.top() - place.y()) <= margins.top());
}

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
