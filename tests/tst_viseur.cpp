#include <climits>

#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include "app/picturefile.h"
#include "capturetest.h"
#include "contrast.h"
#include "fileholder.h"
#include "picturetest.h"
#include "standins.h"
#include "windowtest.h"

// The crosshair selector: the cell cut out of the sheet, its key colour, the
// preview's margin for each size, and the arrows and size stored.
class tst_Viseur : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsTheCell_data();
    void previewShowsTheCell();
    void groundIsTheSameInEveryPalette();
    void topDownSheetShowsTheCell();
    void sheetHeldAtStartIsShown();
    void previewMarginStandsForTheSize_data();
    void previewMarginStandsForTheSize();
    void choiceReachesViseurLine_data();
    void choiceReachesViseurLine();
    void missingSheetLeavesAnEmptyFrame();
    void unreadableSheetLeavesAnEmptyFrame_data();
    void unreadableSheetLeavesAnEmptyFrame();
};

namespace {

const QRgb leftoverColour = qRgb(255, 255, 0);
const QRgb viseurGround = qRgb(0x5a, 0x5e, 0x63);

// The red of crosshair n's pixels, so that a cut from the wrong cell shows.
int cellRed(int n)
{
    return 40 + 12 * n;
}

// A sheet whose every pixel tells its cell and its place in the cell: the
// left half of each cell is the key colour, the right half has the red of its
// number, the green of its column and the blue of its row (never pure blue).
// Pixels past the 4 x 4 grid belong to no cell.
QImage testSheet(const QSize &size)
{
    QImage sheet(size, QImage::Format_RGB32);
    const int cellWidth = size.width() / GameData::viseurColumns;
    const int cellHeight = size.height() / GameData::viseurRows;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int column = x / cellWidth;
            const int row = y / cellHeight;
            const int localX = x % cellWidth;
            const int localY = y % cellHeight;
            QRgb pixel = leftoverColour;
            if (column < GameData::viseurColumns && row < GameData::viseurRows) {
                const int n = row * GameData::viseurColumns + column + 1;
                pixel
                    = localX < cellWidth / 2 ? keyColour : qRgb(cellRed(n), localX * 3, localY * 3);
            }
            sheet.setPixel(x, y, pixel);
        }
    }
    return sheet;
}

bool writeSheet(const QImage &sheet)
{
    return writePicture(sheet, QLatin1String(GameData::viseurSheetFile));
}

QByteArray viseurSettings(qint64 number, int size = 0)
{
    return settingsText(
        { { "[viseur]",
            QByteArray::number(number) + ',' + QByteArray::number(size) + ",false,true" } });
}

QLabel *preview(ConfigWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("viseurLabel"));
}

// Whether the preview shows that cell of the sheet, its key colour
// transparent.
bool showsCell(const QPixmap &shown, const QImage &sheet, const QRect &cell)
{
    const QImage cut = shown.toImage().convertToFormat(QImage::Format_ARGB32);
    HELPER_COMPARE(cut.size(), cell.size());
    for (int y = 0; y < cut.height(); ++y) {
        for (int x = 0; x < cut.width(); ++x) {
            const QRgb expected = sheet.pixel(cell.x() + x, cell.y() + y);
            const QRgb actual = cut.pixel(x, y);
            if (expected == keyColour)
                HELPER_VERIFY2(qAlpha(actual) == 0,
                               qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else
                HELPER_COMPARE(actual, expected);
        }
    }
    return true;
}

bool near(QRgb a, QRgb b)
{
    return colourDistance(a, b) < 24;
}

} // namespace

void tst_Viseur::previewShowsTheCell_data()
{
    QTest::addColumn<int>("number"); // in the settings file
    QTest::addColumn<QSize>("sheetSize");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QRect>("cell"); // of the sheet; empty: nothing shown

    const QSize square(256, 256);
    const QSize uneven(258, 259);
    const QStringList none;
    const QRect nothing;
    QTest::newRow("1, top left") << 1 << square << none << QRect(0, 0, 64, 64);
    QTest::newRow("4, top right") << 4 << square << none << QRect(192, 0, 64, 64);
    QTest::newRow("5, second row") << 5 << square << none << QRect(0, 64, 64, 64);
    QTest::newRow("10, the default") << 10 << square << none << QRect(64, 128, 64, 64);
    QTest::newRow("16, bottom right") << 16 << square << none << QRect(192, 192, 64, 64);
    QTest::newRow("16, then next wraps to 1")
        << 16 << square << QStringList { QStringLiteral("viseurNextButton=click") }
        << QRect(0, 0, 64, 64);
    QTest::newRow("1, then previous wraps to 16")
        << 1 << square << QStringList { QStringLiteral("viseurPrevButton=click") }
        << QRect(192, 192, 64, 64);
    QTest::newRow("10, then the size changes")
        << 10 << square << QStringList { QStringLiteral("tailleViseurCombo=grand") }
        << QRect(64, 128, 64, 64);
    QTest::newRow("4, leftover columns belong to no cell")
        << 4 << uneven << none << QRect(192, 0, 64, 64);
    QTest::newRow("17, the leftover rows it covers")
        << 17 << uneven << none << QRect(0, 256, 64, 3);
    QTest::newRow("20, the leftover rows it covers")
        << 20 << uneven << none << QRect(192, 256, 64, 3);
    QTest::newRow("21, below the sheet") << 21 << uneven << none << nothing;
    QTest::newRow("17, below the grid") << 17 << square << none << nothing;
    QTest::newRow("20, below the grid") << 20 << square << none << nothing;
    QTest::newRow("0, above the grid") << 0 << square << none << nothing;
    QTest::newRow("-1, left of the grid") << -1 << square << none << nothing;
    QTest::newRow("largest number") << INT_MAX << square << none << nothing;
    QTest::newRow("smallest number") << INT_MIN << square << none << nothing;
}

void tst_Viseur::previewShowsTheCell()
{
    QFETCH(int, number);
    QFETCH(QSize, sheetSize);
    QFETCH(QStringList, steps);
    QFETCH(QRect, cell);

    GameFolder folder(viseurSettings(number));
    QVERIFY(folder.isValid());
    const QImage sheet = testSheet(sheetSize);
    QVERIFY(writeSheet(sheet));
    ConfigWindow window;
    for (const QString &step : steps)
        QVERIFY(playerInput(window, step));

    const QPixmap shown = preview(window)->pixmap();
    if (cell.isEmpty())
        QVERIFY(shown.isNull());
    else
        QVERIFY(showsCell(shown, sheet, cell));
}

// A sheet saved top row first by its drawing program reads as any other.
void tst_Viseur::topDownSheetShowsTheCell()
{
    GameFolder folder(viseurSettings(10));
    QVERIFY(folder.isValid());
    const QImage sheet = testSheet(QSize(256, 256));
    QVERIFY(ConfigFixtures::writeFile(QLatin1String(GameData::viseurSheetFile), topDownBmp(sheet)));
    ConfigWindow window;
    QVERIFY(showsCell(preview(window)->pixmap(), sheet, QRect(64, 128, 64, 64)));
}

// A virus scanner holding the sheet as the editor starts lets go of it
// within a moment: the window waits for it.
void tst_Viseur::sheetHeldAtStartIsShown()
{
#ifdef Q_OS_WIN
    GameFolder folder(viseurSettings(10));
    QVERIFY(folder.isValid());
    const QImage sheet = testSheet(QSize(256, 256));
    QVERIFY(writeSheet(sheet));
    FileHolder holder(QLatin1String(GameData::viseurSheetFile));
    QVERIFY(holder.isHolding());
    holder.letGoAfter(std::chrono::milliseconds(300));
    ConfigWindow window;
    QVERIFY(showsCell(preview(window)->pixmap(), sheet, QRect(64, 128, 64, 64)));
#else
    QSKIP("Only Windows lets a program hold a file without sharing it");
#endif
}

// The ground the crosshairs are shown on: the same in a light and a dark
// palette, dark enough for white and light green crosshairs, light enough
// for black ones.
void tst_Viseur::groundIsTheSameInEveryPalette()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QPalette start = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(start); });
    for (const QPalette &palette : { start, darkPalette() }) {
        QApplication::setPalette(palette);
        ConfigWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(preview(window)->grab().toImage().pixel(64, 64), viseurGround);
    }
    for (const QColor &crosshair : { QColor(Qt::white), QColor(0, 255, 0), QColor(Qt::black) })
        QVERIFY2(contrast(crosshair, QColor(viseurGround)) >= 3.0, qPrintable(crosshair.name()));
}

void tst_Viseur::previewMarginStandsForTheSize_data()
{
    QTest::addColumn<int>("size"); // in the settings file
    QTest::addColumn<int>("square"); // side of the crosshair as drawn

    QTest::newRow("petit") << 0 << 30;
    QTest::newRow("grand") << 1 << 62;
    QTest::newRow("tres grand") << 2 << 126;
    QTest::newRow("7 from the file") << 7 << 126;
    QTest::newRow("-1 from the file") << -1 << 126;
}

// The crosshair is stretched into a centred square of the preview; its key
// colour lets the background through.
void tst_Viseur::previewMarginStandsForTheSize()
{
    QFETCH(int, size);
    QFETCH(int, square);

    GameFolder folder(viseurSettings(10, size));
    QVERIFY(folder.isValid());
    QVERIFY(writeSheet(testSheet(QSize(256, 256))));
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *label = preview(window);
    QCOMPARE(label->size(), QSize(128, 128));
    const QImage shown = label->grab().toImage();
    // The preview's own ground, inside its frame.
    const QRgb background = shown.pixel(2, 2);
    QCOMPARE(background, viseurGround);

    // The left half of the cell is key colour and lets the background
    // through; the right half has the cell's red.
    const int first = (128 - square) / 2;
    const int last = first + square - 1;
    const int middle = 64;
    const int rightHalf = first + 3 * square / 4;
    QVERIFY(near(shown.pixel(first + square / 4, middle), background));
    QVERIFY(near(shown.pixel(first + square / 2 - 3, middle), background));
    QVERIFY(!near(shown.pixel(first + square / 2 + 2, middle), background));
    const QRgb crosshair = shown.pixel(rightHalf, middle);
    QVERIFY2(qAbs(qRed(crosshair) - cellRed(10)) < 4, qPrintable(QString::number(qRed(crosshair))));
    QVERIFY(!near(shown.pixel(last, middle), background));
    QVERIFY(!near(shown.pixel(rightHalf, first), background));
    QVERIFY(!near(shown.pixel(rightHalf, last), background));
    if (first > 1) {
        QVERIFY(near(shown.pixel(last + 1, middle), background));
        QVERIFY(near(shown.pixel(rightHalf, first - 1), background));
        QVERIFY(near(shown.pixel(rightHalf, last + 1), background));
    }
}

void tst_Viseur::choiceReachesViseurLine_data()
{
    QTest::addColumn<qint64>("number"); // in the settings file
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("line");

    const QString next = QStringLiteral("viseurNextButton=click");
    const QString previous = QStringLiteral("viseurPrevButton=click");
    QTest::newRow("next from 10") << qint64(10) << 0 << QStringList { next }
                                  << QByteArray("11,0,false,true");
    QTest::newRow("previous from 10")
        << qint64(10) << 0 << QStringList { previous } << QByteArray("9,0,false,true");
    QTest::newRow("next from 16 wraps")
        << qint64(16) << 0 << QStringList { next } << QByteArray("1,0,false,true");
    QTest::newRow("previous from 1 wraps")
        << qint64(1) << 0 << QStringList { previous } << QByteArray("16,0,false,true");
    QTest::newRow("sixteen times next")
        << qint64(10) << 0 << QStringList(16, next) << QByteArray("10,0,false,true");
    QTest::newRow("next from 20") << qint64(20) << 0 << QStringList { next }
                                  << QByteArray("1,0,false,true");
    QTest::newRow("previous from 20")
        << qint64(20) << 0 << QStringList { previous } << QByteArray("19,0,false,true");
    QTest::newRow("previous from 0")
        << qint64(0) << 0 << QStringList { previous } << QByteArray("16,0,false,true");
    QTest::newRow("next from -3") << qint64(-3) << 0 << QStringList { next }
                                  << QByteArray("-2,0,false,true");
    QTest::newRow("next from the largest number")
        << qint64(INT_MAX) << 0 << QStringList { next } << QByteArray("1,0,false,true");
    QTest::newRow("previous from the smallest number")
        << qint64(INT_MIN) << 0 << QStringList { previous } << QByteArray("16,0,false,true");
    QTest::newRow("size grand") << qint64(10) << 0
                                << QStringList { QStringLiteral("tailleViseurCombo=grand") }
                                << QByteArray("10,1,false,true");
    QTest::newRow("size tres grand by arrow keys")
        << qint64(10) << 0
        << QStringList { QStringLiteral("tailleViseurCombo=<Down>"),
                         QStringLiteral("tailleViseurCombo=<Down>") }
        << QByteArray("10,2,false,true");
    QTest::newRow("size petit from 7")
        << qint64(10) << 7 << QStringList { QStringLiteral("tailleViseurCombo=petit") }
        << QByteArray("10,0,false,true");
    QTest::newRow("size 7 kept while the crosshair changes")
        << qint64(10) << 7 << QStringList { next } << QByteArray("11,7,false,true");
}

void tst_Viseur::choiceReachesViseurLine()
{
    QFETCH(qint64, number);
    QFETCH(int, size);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, line);
    QVERIFY(expectSavedLine(viseurSettings(number, size), steps, "[viseur]", line));
}

void tst_Viseur::missingSheetLeavesAnEmptyFrame()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    {
        ConfigWindow window;
        QLabel *label = preview(window);
        QVERIFY(label->pixmap().isNull());
        QCOMPARE(label->frameStyle(), int(QFrame::Panel | QFrame::Plain));
        QCOMPARE(label->lineWidth(), 1);
        QVERIFY(playerInput(window, QStringLiteral("viseurNextButton=click")));
        QVERIFY(playerInput(window, QStringLiteral("tailleViseurCombo=tres grand")));
        QVERIFY(label->pixmap().isNull());
        QVERIFY(playerInput(window, QStringLiteral("applyButton=click")));
    }
    QCOMPARE(GameFolder::savedSettings(), viseurSettings(11, 2));
}

void tst_Viseur::unreadableSheetLeavesAnEmptyFrame_data()
{
    QTest::addColumn<StandIn>("standIn"); // when no picture is given
    QTest::addColumn<QSize>("sheetSize");

    const int most = PictureFile::SizeAllowance * 128;
    QTest::newRow("folder") << StandIn::Folder << QSize();
    QTest::newRow("FIFO") << StandIn::Fifo << QSize();
    QTest::newRow("device") << StandIn::Device << QSize();
    QTest::newRow("file that fails to read") << StandIn::ReadError << QSize();
    QTest::newRow("too many pixels to read") << StandIn::Folder << QSize(4 * most, 4 * most + 4);
}

// The window opens at once on a sheet it cannot read, with an empty preview.
void tst_Viseur::unreadableSheetLeavesAnEmptyFrame()
{
    QFETCH(StandIn, standIn);
    QFETCH(QSize, sheetSize);

    GameFolder folder;
    QVERIFY(folder.isValid());
    if (sheetSize.isValid()) {
        QVERIFY(writeSheet(testSheet(sheetSize)));
    } else {
        const QString failure = putStandIn(standIn, QLatin1String(GameData::viseurSheetFile));
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
    }
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(preview(window)->pixmap().isNull());
}

QTEST_MAIN(tst_Viseur)
#include "tst_viseur.moc"
