#include <utility>

#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "app/picturefile.h"
#include "buildtree.h"
#include "capturetest.h"
#include "inflatingpng.h"
#include "picturetest.h"
#include "screenshottest.h"
#include "windowtest.h"

// The demo game folder that the build draws: its pictures are what the
// editor expects, and the three pages shown on them are written as
// screenshots into the build tree.
class tst_Demo : public QObject
{
    Q_OBJECT

private slots:
    void sheetHoldsSixteenDifferentCrosshairs();
    void everyModelHasAThumbnail();
    void thumbnailsShowTheirNames();
    void pagesOnTheDemoFolder_data();
    void pagesOnTheDemoFolder();
    void picturesWithInflatingNotesShow();
};

namespace {

QString demoFolder()
{
    return buildTreePath(TAVRENOX_DEMO_DIR);
}

// The pixels of a cell that are not the key colour.
QImage crosshairShape(const QImage &sheet, int number)
{
    return crosshairCell(sheet, number).createMaskFromColor(keyColour, Qt::MaskOutColor);
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixelIndex(x, y) != b.pixelIndex(x, y);
    }
    return count;
}

// Copies the demo folder's pictures, and nothing the player may have saved
// there, into the working directory; fails when it finds none.
bool copyDemoPictures()
{
    int copied = 0;
    QDirIterator files(demoFolder() + QStringLiteral("/data"), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        if (!source.endsWith(QLatin1String(".png")) && !source.endsWith(QLatin1String(".bmp")))
            continue;
        const QString target = QDir(demoFolder()).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
        ++copied;
    }
    return copied > 0;
}

} // namespace

void tst_Demo::sheetHoldsSixteenDifferentCrosshairs()
{
    const QImage sheet(demoFolder() + QLatin1Char('/') + QLatin1String(GameData::viseurSheetFile));
    QCOMPARE(sheet.size(), QSize(256, 256));
    QCOMPARE(sheet.pixel(0, 0), keyColour);

    QList<QImage> shapes;
    for (int n = 1; n <= GameData::viseurColumns * GameData::viseurRows; ++n) {
        shapes << crosshairShape(sheet, n);
        const QImage &shape = shapes.last();
        // Drawn, and kept off the cell's edges so no cut shows a neighbour.
        int drawn = 0;
        int onEdge = 0;
        for (int y = 0; y < shape.height(); ++y) {
            for (int x = 0; x < shape.width(); ++x) {
                const bool isDrawn = shape.pixelIndex(x, y) != shape.pixelIndex(0, 0);
                drawn += isDrawn;
                onEdge += isDrawn && (x == 0 || y == 0 || x == 63 || y == 63);
            }
        }
        QVERIFY2(drawn >= 20, qPrintable(QString::number(n)));
        QCOMPARE(onEdge, 0);
    }
    for (int a = 0; a < shapes.size(); ++a) {
        for (int b = a + 1; b < shapes.size(); ++b) {
            QVERIFY2(differingPixels(shapes[a], shapes[b]) >= 40,
                     qPrintable(QStringLiteral("%1 and %2").arg(a + 1).arg(b + 1)));
        }
    }
}

void tst_Demo::everyModelHasAThumbnail()
{
    for (const GameData::WeaponClass &weaponClass : GameData::weaponClasses) {
        for (const char *model : weaponClass.models) {
            const QImage thumbnail(demoFolder() + QLatin1Char('/') + thumbnailFile(model));
            QVERIFY2(!thumbnail.isNull(), model);
            QVERIFY2(thumbnail.width() <= 330 && thumbnail.height() <= 64, model);
        }
    }
}

// The model's name is written across the top of its thumbnail, above the
// drawing: names that differ must read differently there, which they do not
// when a missing font draws every letter as the same box.
void tst_Demo::thumbnailsShowTheirNames()
{
    QList<std::pair<QString, QImage>> names;
    for (const GameData::WeaponClass &weaponClass : GameData::weaponClasses) {
        for (const char *model : weaponClass.models) {
            const QImage thumbnail(demoFolder() + QLatin1Char('/') + thumbnailFile(model));
            QVERIFY2(!thumbnail.isNull(), model);
            names.append({ QLatin1String(model), thumbnail.copy(0, 0, thumbnail.width(), 16) });
        }
    }
    for (qsizetype a = 0; a < names.size(); ++a) {
        for (qsizetype b = a + 1; b < names.size(); ++b) {
            if (names[a].first != names[b].first) {
                QVERIFY2(names[a].second != names[b].second,
                         qPrintable(names[a].first + QStringLiteral(" and ") + names[b].first));
            }
        }
    }
}

void tst_Demo::pagesOnTheDemoFolder_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("pages"); // those written, all when empty
    QTest::addColumn<QByteArray>("settings"); // none when empty

    QTest::newRow("default palette") << false << QStringList() << QByteArray();
    // With every level, so that each caption's colour is seen.
    QTest::newRow("dark palette") << true
                                  << QStringList(
                                         { QStringLiteral("touches"), QStringLiteral("armes") })
                                  << settingsText({ { "[armes]", "0,1,2,3,1,2,3" } });
}

// Each page is written as "<tab>.png", "<tab>-sombre.png" in a dark palette
// and "<tab>-echelle-<ratio>.png" on a scaled screen.
void tst_Demo::pagesOnTheDemoFolder()
{
    QFETCH(bool, dark);
    QFETCH(QStringList, pages);
    QFETCH(QByteArray, settings);

    const RowPalette palette(dark);
    GameFolder folder(settings);
    QVERIFY(folder.isValid());
    QVERIFY(copyDemoPictures());

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("viseurLabel"))->pixmap().isNull());
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(2);
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        const auto *thumb = window.findChild<QLabel *>(QStringLiteral("armeThumb%1").arg(c));
        QVERIFY(!thumb->pixmap().isNull());
    }

    // A scaled window fits the small offscreen screen and scrolls its
    // pages: there the tabs are shown whole instead, at the size they ask.
    QWidget *shown = &window;
    QString suffix = dark ? QStringLiteral("-sombre") : QString();
    if (window.devicePixelRatioF() != 1) {
        suffix += QStringLiteral("-echelle-") + QString::number(window.devicePixelRatioF());
        shown = tabs;
        window.resize(window.sizeHint());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    for (int i = 0; i < tabs->count(); ++i) {
        if (!pages.isEmpty() && !pages.contains(tabs->tabText(i)))
            continue;
        tabs->setCurrentIndex(i);
        QVERIFY(saveScreenshot(shown, tabs->tabText(i) + suffix + QLatin1String(".png")));
    }
}

// Every picture of the demo with notes whose compressed data would inflate
// to some 8 MB each, the sheet as a PNG: each shows as it does without them.
void tst_Demo::picturesWithInflatingNotesShow()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(copyDemoPictures());
    const QString sheetFile = QLatin1String(GameData::viseurSheetFile);
    QVERIFY(QImage(sheetFile).save(sheetFile, "PNG"));
    QDirIterator files(QStringLiteral("data"), QDir::Files, QDirIterator::Subdirectories);
    int withNotes = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray picture = file.readAll();
        file.close();
        QByteArray bombed = picture;
        for (const InflatingPng::Note note :
             { InflatingPng::Note::Text, InflatingPng::Note::InternationalText,
               InflatingPng::Note::ColourProfile })
            bombed = InflatingPng::withInflatingNote(bombed, note, 7'800);
        QCOMPARE(PictureFile::pixelChunks(bombed), PictureFile::pixelChunks(picture));
        QVERIFY(ConfigFixtures::writeFile(file.fileName(), bombed));
        ++withNotes;
    }
    QCOMPARE(withNotes, 1 + Config::WeaponClassCount * GameData::ModelCount);

    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("viseurLabel"))->pixmap().isNull());
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        const auto *thumb = window.findChild<QLabel *>(QStringLiteral("armeThumb%1").arg(c));
        QVERIFY(!thumb->pixmap().isNull());
    }
}

QTEST_MAIN(tst_Demo)
#include "tst_demo.moc"
