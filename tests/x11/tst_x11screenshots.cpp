// The window on the demo game folder as the X server shows it: a screenshot
// of each tab into the build tree, and the crosshair preview compared with
// the sheet's cell.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "app/config_window.h"
#include "settings/config.h"
#include "tabclick.h"
#include "tests/helperchecks.h"
#include "tests/picturetest.h"
#include "tests/playerfoldertest.h"
#include "xdotool.h"

namespace {

constexpr char sheetFile[] = "data/img/viseurs/lescroix.bmp";
constexpr int previewSize = 128;

// The crosshair as the preview should show it: the key colour transparent,
// the cell stretched to the square, over the background.
QImage expectedPreview(const QImage &sheet, int number, int side, QRgb background)
{
    QImage cell = crosshairCell(sheet, number);
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixel(x, y) == keyColour)
                cell.setPixel(x, y, 0);
        }
    }
    QImage preview(side, side, QImage::Format_RGB32);
    preview.fill(background);
    QPainter(&preview).drawImage(
        0, 0, cell.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return preview;
}

// Mean difference of two pictures of one size, in colour levels (0 to 255).
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            sum += colourDistance(a.pixel(x, y), b.pixel(x, y));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Whether every sheet pixel that can reach the preview pixel (x, y) when the
// cell is stretched to the square is the key colour.
bool onlyKeyColourBehind(const QImage &cell, int x, int y, int side)
{
    const int left = qMax(0, x * cell.width() / side - 1);
    const int right = qMin(cell.width() - 1, (x + 1) * cell.width() / side + 1);
    const int top = qMax(0, y * cell.height() / side - 1);
    const int bottom = qMin(cell.height() - 1, (y + 1) * cell.height() / side + 1);
    for (int sy = top; sy <= bottom; ++sy) {
        for (int sx = left; sx <= right; ++sx) {
            if (cell.pixel(sx, sy) != keyColour)
                return false;
        }
    }
    return true;
}

} // namespace

class tst_X11Screenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabs_data();
    void tabs();
    void viseurPreview_data();
    void viseurPreview();
    void labelsShowTheirText();

private:
    QImage screenshot();

    std::unique_ptr<ConfigWindow> window;
    QTabWidget *tabWidget = nullptr;
    QDir screenshotDir;
};

void tst_X11Screenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(QDir::setCurrent(QStringLiteral(DEMO_DIR)), "no demo game folder in the build tree");
    QVERIFY2(QFile::exists(QLatin1String(sheetFile)),
             "the demo game folder has no crosshair sheet");
    screenshotDir.setPath(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(screenshotDir.mkpath(QStringLiteral(".")));

    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    tabWidget = window->findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(tabWidget);
}

// The window's pixels as the X server holds them. The repaint goes out on
// the same connection as the request for the picture, so the server has
// drawn it by then.
QImage tst_X11Screenshots::screenshot()
{
    window->repaint();
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void tst_X11Screenshots::tabs_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("divers") << 0;
    QTest::newRow("touches") << 1;
    QTest::newRow("armes") << 2;
}

void tst_X11Screenshots::tabs()
{
    QFETCH(int, index);
    QVERIFY(clickTab(tabWidget, index));
    const QImage shot = screenshot();
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    QCOMPARE(shot.size(), window->size() * ratio);
    const QString file = screenshotDir.filePath(
        QStringLiteral("%1-%2.png").arg(index + 1).arg(tabWidget->tabText(index)));
    QVERIFY(shot.save(file));
    qInfo("%s", qPrintable(file));
}

void tst_X11Screenshots::viseurPreview_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("side"); // the square the crosshair fills, in pixels

    QTest::newRow("petit") << 0 << 30;
    QTest::newRow("grand") << 1 << 62;
    QTest::newRow("tres grand") << 2 << 126;
}

void tst_X11Screenshots::viseurPreview()
{
    QFETCH(int, size);
    QFETCH(int, side);

    QVERIFY(clickTab(tabWidget, 0));
    // The size is picked in the combo box's list, as a player does.
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("tailleViseurCombo"));
    QVERIFY(combo);
    QVERIFY(XDoTool::run(XDoTool::click(combo)));
    QTRY_VERIFY(combo->view()->isVisible());
    const QRect item = combo->view()->visualRect(combo->model()->index(size, 0));
    QVERIFY(XDoTool::run(XDoTool::click(combo->view()->viewport(), 1, item)));
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), size);

    auto *label = window->findChild<QLabel *>(QStringLiteral("viseurLabel"));
    QVERIFY(label);
    const QImage shot = screenshot();
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    const QPoint origin = label->mapTo(window.get(), QPoint(0, 0));
    const int inset = (previewSize - side) / 2;
    const QRect square(
        QPoint(qRound((origin.x() + inset) * ratio), qRound((origin.y() + inset) * ratio)),
        QSize(qRound(side * ratio), qRound(side * ratio)));
    const QImage preview = shot.copy(square);
    // The preview's own ground, which its frame holds in every palette.
    const QRgb background
        = shot.pixel(qRound((origin.x() + 2) * ratio), qRound((origin.y() + 2) * ratio));
    QCOMPARE(background, label->palette().color(QPalette::Window).rgb());

    const QImage sheet = QImage(QLatin1String(sheetFile)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!sheet.isNull());
    const int number = Config(Config::FileName).getCrosshair();
    QVERIFY(number >= 1 && number <= 16);

    // The preview matches its own cell better than any other one.
    const double own
        = meanDifference(preview, expectedPreview(sheet, number, square.width(), background));
    QVERIFY2(own < 2.0, qPrintable(QStringLiteral("differs by %1 levels on average").arg(own)));
    for (int other = 1; other <= 16; ++other) {
        if (other == number)
            continue;
        const double difference
            = meanDifference(preview, expectedPreview(sheet, other, square.width(), background));
        QVERIFY2(
            difference > own,
            qPrintable(
                QStringLiteral("looks like crosshair %1 rather than %2").arg(other).arg(number)));
    }

    // The key colour is not drawn: where the cell holds nothing else, the
    // background shows through unchanged.
    const QImage cell = crosshairCell(sheet, number);
    int keyPixels = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            if (!onlyKeyColourBehind(cell, x, y, preview.width()))
                continue;
            ++keyPixels;
            QCOMPARE(QColor(preview.pixel(x, y)), QColor(background));
        }
    }
    QVERIFY2(keyPixels > preview.width() * preview.height() / 4, "the cell is mostly crosshair");
}

// A form row's label marks its field's shortcut with "&", so a label that
// means the character itself loses it and shows the next one underlined.
void tst_X11Screenshots::labelsShowTheirText()
{
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy())
            QVERIFY2(QKeySequence::mnemonic(label->text()).isEmpty(), qPrintable(label->text()));
    }
}

QTEST_MAIN(tst_X11Screenshots)
#include "tst_x11screenshots.moc"
