#include <climits>

#include <QSet>
#include <QTest>

#include "settings/gamedata.h"

// The game tables that the pages are built from, and the cut of a crosshair
// out of its sheet, which is plain arithmetic.
class tst_GameData : public QObject
{
    Q_OBJECT

private slots:
    void viseurCell_data();
    void viseurCell();
    void keyRowsFillEachBox();
};

void tst_GameData::viseurCell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<QRect>("cell");

    const QSize demo(256, 256);
    QTest::newRow("first") << 1 << demo << QRect(0, 0, 64, 64);
    QTest::newRow("end of the first row") << 4 << demo << QRect(192, 0, 64, 64);
    QTest::newRow("start of the second row") << 5 << demo << QRect(0, 64, 64, 64);
    QTest::newRow("default") << 10 << demo << QRect(64, 128, 64, 64);
    QTest::newRow("last") << 16 << demo << QRect(192, 192, 64, 64);
    QTest::newRow("cells round down") << 16 << QSize(250, 131) << QRect(186, 96, 62, 32);
    QTest::newRow("oblong sheet") << 7 << QSize(400, 100) << QRect(200, 25, 100, 25);
    // Past the grid a number has a cell of its own, which the rest left by
    // rounding the cells down may partly hold.
    QTest::newRow("17 below the grid") << 17 << demo << QRect();
    QTest::newRow("17 in the rounding rest") << 17 << QSize(256, 323) << QRect(0, 320, 64, 3);
    QTest::newRow("0 above the grid") << 0 << demo << QRect();
    QTest::newRow("negative") << -1 << demo << QRect();
    QTest::newRow("largest int") << INT_MAX << demo << QRect();
    QTest::newRow("smallest int") << INT_MIN << demo << QRect();
    QTest::newRow("no sheet") << 1 << QSize(0, 0) << QRect();
    QTest::newRow("sheet smaller than the grid") << 1 << QSize(3, 3) << QRect();
}

void tst_GameData::viseurCell()
{
    QFETCH(int, number);
    QFETCH(QSize, sheet);
    QFETCH(QRect, cell);

    const QRect found = GameData::viseurCell(number, sheet);
    if (cell.isEmpty())
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(found.x())
                                .arg(found.y())
                                .arg(found.width())
                                .arg(found.height())));
    else
        QCOMPARE(found, cell);
}

// Each box of the "touches" page shows its actions on rows 0, 1, 2... with
// its "Switch:" row among them: a gap or two actions on one row would lose a
// key button.
void tst_GameData::keyRowsFillEachBox()
{
    for (const GameData::KeyGroupBox &box : GameData::keyGroupBoxes) {
        QSet<int> rows;
        if (box.switchRow >= 0)
            rows.insert(box.switchRow);
        int count = box.switchRow >= 0 ? 1 : 0;
        for (const GameData::Action &action : GameData::actions) {
            if (action.group != box.group)
                continue;
            QVERIFY2(!rows.contains(action.row), action.identifier);
            rows.insert(action.row);
            ++count;
        }
        for (int r = 0; r < count; ++r)
            QVERIFY2(rows.contains(r), box.title);
    }
}

QTEST_GUILESS_MAIN(tst_GameData)
#include "tst_gamedata.moc"
