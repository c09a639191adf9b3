#include <QComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include "app/picturefile.h"
#include "capturetest.h"
#include "contrast.h"
#include "picturetest.h"
#include "standins.h"
#include "windowtest.h"

// The "armes" page: the model of each weapon class, its thumbnail and its
// level caption.
class tst_WeaponsPage : public QObject
{
    Q_OBJECT

private slots:
    void rowsListTheModelsOfTheirClass();
    void warningIsShownAsWritten();
    void choiceReachesArmesLine_data();
    void choiceReachesArmesLine();
    void captionAndThumbnailFollowModel_data();
    void captionAndThumbnailFollowModel();
    void levelsReadOnTheirPlate_data();
    void levelsReadOnTheirPlate();
    void thumbnailsAreReadOnceThePageIsShown();
    void thumbnailIsReadOncePerScreen();
    void missingThumbnailsLeaveEmptyFrames();
    void largeThumbnailsAreShownInTheirFrame_data();
    void largeThumbnailsAreShownInTheirFrame();
    void thumbnailStandInsLeaveEmptyFrames_data();
    void thumbnailStandInsLeaveEmptyFrames();
};

namespace {

QLabel *label(ConfigWindow &window, const char *name, int weaponClass)
{
    return window.findChild<QLabel *>(QLatin1String(name) + QString::number(weaponClass));
}

QComboBox *combo(ConfigWindow &window, int weaponClass)
{
    return window.findChild<QComboBox *>(QStringLiteral("armeCombo%1").arg(weaponClass));
}

// A thumbnail of one colour per model, smaller than the frame so the level
// caption's corner stays clear of it.
QColor thumbnailColour(int weaponClass, int model)
{
    return QColor::fromHsv((weaponClass * GameData::ModelCount + model) * 12, 160, 230).toRgb();
}

bool writeThumbnail(int weaponClass, int model, const QColor &colour)
{
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(colour);
    return writePicture(image, thumbnailFile(GameData::weaponClasses[weaponClass].models[model]));
}

bool writeThumbnails()
{
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        for (int m = 0; m < GameData::ModelCount; ++m) {
            if (!writeThumbnail(c, m, thumbnailColour(c, m)))
                return false;
        }
    }
    return true;
}

// The colour of the thumbnail shown, 0 for none.
QRgb shownColour(const QLabel *thumb)
{
    return thumb->pixmap().isNull() ? 0 : thumb->pixmap().toImage().pixel(50, 15);
}

// Whether a pixel of the area is close to the colour; text is drawn with
// antialiasing, so only the middle of its strokes has the colour itself.
bool hasColour(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (colourDistance(image.pixelColor(x, y).rgb(), colour.rgb()) < 60)
                return true;
        }
    }
    return false;
}

} // namespace

void tst_WeaponsPage::rowsListTheModelsOfTheirClass()
{
    const QStringList labels
        = { QStringLiteral("Pistolet:"), QStringLiteral("Pompe:"),    QStringLiteral("M_Legere:"),
            QStringLiteral("M_Lourde:"), QStringLiteral("M_sniper:"), QStringLiteral("Sniper:"),
            QStringLiteral("Explosif:") };
    const QList<QStringList> models = {
        { QStringLiteral("USP"), QStringLiteral("Deagle"), QStringLiteral("P228"),
          QStringLiteral("Colt") },
        { QStringLiteral("XM1014"), QStringLiteral("Silver-XM"), QStringLiteral("Silver-M3"),
          QStringLiteral("SPAS") },
        { QStringLiteral("MAC10"), QStringLiteral("MP5"), QStringLiteral("UMP45"),
          QStringLiteral("AK-47") },
        { QStringLiteral("Famas"), QStringLiteral("M16-A4"), QStringLiteral("P90"),
          QStringLiteral("M249") },
        { QStringLiteral("G36-552"), QStringLiteral("SG-552"), QStringLiteral("SDM-R"),
          QStringLiteral("M4") },
        { QStringLiteral("M-40A4"), QStringLiteral("AWP"), QStringLiteral("FR-F2"),
          QStringLiteral("Silver-AWP") },
        { QStringLiteral("fumigene"), QStringLiteral("grenade"), QStringLiteral("c4"),
          QStringLiteral("plasma") },
    };
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;

    QFormLayout *form = nullptr;
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        QComboBox *box = combo(window, c);
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, models[c]);

        // The combo box and its thumbnail share the row of the class's label.
        if (!form)
            form = qobject_cast<QFormLayout *>(box->parentWidget()->layout());
        QVERIFY(form);
        QCOMPARE(form->rowCount(), Config::WeaponClassCount);
        auto *row = qobject_cast<QLabel *>(form->itemAt(c, QFormLayout::LabelRole)->widget());
        QVERIFY(row);
        QCOMPARE(row->text(), labels[c]);
        QLayout *field = form->itemAt(c, QFormLayout::FieldRole)->layout();
        QVERIFY(field);
        QCOMPARE(field->itemAt(0)->widget(), box);
        QCOMPARE(field->itemAt(1)->widget(), label(window, "armeThumb", c));
    }
}

void tst_WeaponsPage::warningIsShownAsWritten()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    auto *warning = window.findChild<QLabel *>(QStringLiteral("armeWarning"));
    QVERIFY(warning);
    QCOMPARE(warning->text(),
             QStringLiteral("<span style=\"color: red;\" >Si vous avez un grade de niveau "
                            "inferieur à l'arme choisie (grade visible dans le jeu),<br/> l'arme "
                            "du plus haut niveau disponible sera automatiquement choisie à la "
                            "place.<br/>Si c'est votre première partie, laissez les armes de "
                            "niveau 1</span>"));
    QVERIFY(!warning->wordWrap());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = warning->grab().toImage();
    QVERIFY(hasColour(shown, shown.rect(), Qt::red));
    QVERIFY(!hasColour(shown, shown.rect(), Qt::black));
}

void tst_WeaponsPage::choiceReachesArmesLine_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no settings file
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("line");

    const QByteArray none;
    const QByteArray outOfRange = settingsText({ { "[armes]", "9,-1,1,2,3,9,-1" } });

    QTest::newRow("pistolet Colt")
        << none << QStringList { QStringLiteral("armeCombo0=Colt") } << QByteArray("3,0,0,0,0,0,0");
    QTest::newRow("pompe Silver-XM")
        << none << QStringList { QStringLiteral("armeCombo1=Silver-XM") }
        << QByteArray("0,1,0,0,0,0,0");
    QTest::newRow("m_legere UMP45") << none << QStringList { QStringLiteral("armeCombo2=UMP45") }
                                    << QByteArray("0,0,2,0,0,0,0");
    QTest::newRow("m_lourde M249")
        << none << QStringList { QStringLiteral("armeCombo3=M249") } << QByteArray("0,0,0,3,0,0,0");
    QTest::newRow("m_sniper SG-552") << none << QStringList { QStringLiteral("armeCombo4=SG-552") }
                                     << QByteArray("0,0,0,0,1,0,0");
    QTest::newRow("sniper Silver-AWP")
        << none << QStringList { QStringLiteral("armeCombo5=Silver-AWP") }
        << QByteArray("0,0,0,0,0,3,0");
    QTest::newRow("explosif plasma") << none << QStringList { QStringLiteral("armeCombo6=plasma") }
                                     << QByteArray("0,0,0,0,0,0,3");
    QTest::newRow("explosif by arrow key")
        << none << QStringList { QStringLiteral("armeCombo6=<Down>") }
        << QByteArray("0,0,0,0,0,0,1");
    QTest::newRow("picked and picked back")
        << none
        << QStringList { QStringLiteral("armeCombo2=AK-47"), QStringLiteral("armeCombo2=MAC10") }
        << QByteArray("0,0,0,0,0,0,0");
    QTest::newRow("models out of range kept until picked")
        << outOfRange
        << QStringList { QStringLiteral("armeCombo0=USP"), QStringLiteral("armeCombo6=c4") }
        << QByteArray("0,-1,1,2,3,9,2");
}

void tst_WeaponsPage::choiceReachesArmesLine()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, line);
    QVERIFY(expectSavedLine(settings, steps, "[armes]", line));
}

void tst_WeaponsPage::captionAndThumbnailFollowModel_data()
{
    QTest::addColumn<QByteArray>("model"); // as in the settings file
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");

    const QColor none;
    QTest::newRow("model 0") << QByteArray("0") << "<b style=\"color: black;\">Niveau 1</b>"
                             << QColor(Qt::black);
    QTest::newRow("model 1") << QByteArray("1") << "<b style=\"color: brown;\">Niveau 2</b>"
                             << QColor(0xa5, 0x2a, 0x2a);
    QTest::newRow("model 2") << QByteArray("2") << "<b style=\"color: blue;\">Niveau 3</b>"
                             << QColor(Qt::blue);
    QTest::newRow("model 3") << QByteArray("3") << "<b style=\"color: red;\">Niveau 4</b>"
                             << QColor(Qt::red);
    QTest::newRow("model 9 from the file")
        << QByteArray("9") << "<b style=\"color: ;\">Niveau 0</b>" << none;
    QTest::newRow("model -1 from the file")
        << QByteArray("-1") << "<b style=\"color: ;\">Niveau 0</b>" << none;
}

// The caption sits over the thumbnail's bottom-right corner in its colour; a
// model outside the list shows no picture and an uncoloured "Niveau 0".
void tst_WeaponsPage::captionAndThumbnailFollowModel()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);

    QByteArray models;
    for (int c = 0; c < Config::WeaponClassCount; ++c)
        models += (c ? "," : "") + model;
    GameFolder folder(settingsText({ { "[armes]", models } }));
    QVERIFY(folder.isValid());
    QVERIFY(writeThumbnails());

    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    const int index = model.toInt();
    const bool known = index >= 0 && index < GameData::ModelCount;
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        QLabel *thumb = label(window, "armeThumb", c);
        QLabel *level = label(window, "armeNiveau", c);
        QVERIFY(thumb && level);
        QCOMPARE(level->text(), caption);
        QCOMPARE(level->parentWidget(), thumb);
        QCOMPARE(level->geometry(), thumb->rect());
        QCOMPARE(thumb->size(), QSize(330, 64));
        QCOMPARE(shownColour(thumb), known ? thumbnailColour(c, index).rgb() : 0u);

        const QImage shown = thumb->grab().toImage();
        const QRect corner(200, 34, 120, 28); // inside the frame line
        const QRect elsewhere(2, 2, 196, 14);
        if (colour.isValid()) {
            QVERIFY2(hasColour(shown, corner, colour), qPrintable(caption));
            QVERIFY(!hasColour(shown, elsewhere, colour));
        }
    }
}

void tst_WeaponsPage::levelsReadOnTheirPlate_data()
{
    QTest::addColumn<QPalette>("palette");

    QTest::newRow("light palette") << QApplication::palette();
    QTest::newRow("dark palette") << darkPalette();
}

// Each thumbnail stands on a light plate of its own, the same in every
// palette, on which each level's colour reads at 3:1 at least, the floor
// for bold text, and so does an uncoloured level.
void tst_WeaponsPage::levelsReadOnTheirPlate()
{
    QFETCH(QPalette, palette);

    const QPalette start = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(start); });
    QApplication::setPalette(palette);
    GameFolder folder(settingsText({ { "[armes]", "0,1,2,3,9,0,0" } }));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QColor plate;
    for (int c = 0; c <= GameData::ModelCount; ++c) {
        const QImage shown = label(window, "armeThumb", c)->grab().toImage();
        const QColor here = shown.pixelColor(160, 30);
        if (c == 0)
            plate = here;
        QCOMPARE(here, plate);
        QCOMPARE(shown.pixelColor(2, 60), plate);
        const QColor level = c < GameData::ModelCount
            ? QColor(QLatin1String(GameData::levelColours[c]))
            : label(window, "armeNiveau", c)->palette().color(QPalette::WindowText);
        QVERIFY2(contrast(level, plate) >= 3.0,
                 qPrintable(level.name() + QStringLiteral(" on ") + plate.name()));
        QVERIFY2(hasColour(shown, QRect(200, 34, 120, 28), level), qPrintable(level.name()));
    }
    QVERIFY2(plate.lightness() >= 200, qPrintable(plate.name()));
}

// The thumbnails of a page that the window does not show at start are read
// once it is shown, after the window's first paint.
void tst_WeaponsPage::thumbnailsAreReadOnceThePageIsShown()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeThumbnails());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int c = 0; c < Config::WeaponClassCount; ++c)
        QVERIFY(label(window, "armeThumb", c)->pixmap().isNull());
    combo(window, 6)->setCurrentIndex(3);
    QVERIFY(label(window, "armeThumb", 6)->pixmap().isNull());

    window.findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(2);
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        QCOMPARE(shownColour(label(window, "armeThumb", c)),
                 thumbnailColour(c, c == 6 ? 3 : 0).rgb());
    }
}

// A model's thumbnail is read once on a screen: choosing it again, or
// coming back to the page, shows the picture read the first time.
void tst_WeaponsPage::thumbnailIsReadOncePerScreen()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeThumbnails());
    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    QLabel *thumb = label(window, "armeThumb", 6);
    QComboBox *box = combo(window, 6);
    QVERIFY(thumb && box);

    box->setCurrentIndex(3);
    QCOMPARE(shownColour(thumb), thumbnailColour(6, 3).rgb());
    QVERIFY(writeThumbnail(6, 3, Qt::green));
    box->setCurrentIndex(2);
    box->setCurrentIndex(3);
    QCOMPARE(shownColour(thumb), thumbnailColour(6, 3).rgb());
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    QCOMPARE(shownColour(thumb), thumbnailColour(6, 3).rgb());
}

void tst_WeaponsPage::missingThumbnailsLeaveEmptyFrames()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    {
        ConfigWindow window;
        QVERIFY(showWeaponsPage(window));
        for (int c = 0; c < Config::WeaponClassCount; ++c) {
            QLabel *thumb = label(window, "armeThumb", c);
            QVERIFY(thumb);
            QVERIFY(thumb->pixmap().isNull());
            QCOMPARE(thumb->frameStyle(), int(QFrame::Panel | QFrame::Plain));
            QCOMPARE(thumb->lineWidth(), 1);
        }
        combo(window, 6)->setCurrentIndex(3);
        QCOMPARE(shownColour(label(window, "armeThumb", 6)), 0u);
        QCOMPARE(label(window, "armeNiveau", 6)->text(),
                 QStringLiteral("<b style=\"color: red;\">Niveau 4</b>"));
        QVERIFY(clickButton(window, QStringLiteral("applyButton")));
    }
    QCOMPARE(GameFolder::savedSettings(), withLine(settingsText(), "[armes]", "0,0,0,0,0,0,3"));
}

void tst_WeaponsPage::largeThumbnailsAreShownInTheirFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shown"); // 0 x 0: nothing shown

    const int most = PictureFile::SizeAllowance;
    QTest::newRow("twice the frame") << QSize(660, 128) << QSize(330, 64);
    QTest::newRow("square") << QSize(128, 128) << QSize(64, 64);
    QTest::newRow("too many pixels to read") << QSize(most * 330, most * 64 + 1) << QSize(0, 0);
}

// A picture larger than its frame is read scaled down to fit in it, and one
// too large to read leaves the frame empty.
void tst_WeaponsPage::largeThumbnailsAreShownInTheirFrame()
{
    QFETCH(QSize, size);
    QFETCH(QSize, shown);

    GameFolder folder;
    QVERIFY(folder.isValid());
    QImage image(size, QImage::Format_RGB32);
    image.fill(thumbnailColour(0, 0));
    QVERIFY(writePicture(image, thumbnailFile(GameData::weaponClasses[0].models[0])));

    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    const QPixmap pixmap = label(window, "armeThumb", 0)->pixmap();
    QCOMPARE(pixmap.size(), shown);
    if (!pixmap.isNull())
        QCOMPARE(pixmap.toImage().pixel(shown.width() / 2, shown.height() / 2),
                 thumbnailColour(0, 0).rgb());
}

void tst_WeaponsPage::thumbnailStandInsLeaveEmptyFrames_data()
{
    QTest::addColumn<StandIn>("standIn");
    QTest::newRow("folder") << StandIn::Folder;
    QTest::newRow("FIFO") << StandIn::Fifo;
    QTest::newRow("device") << StandIn::Device;
    QTest::newRow("file that fails to read") << StandIn::ReadError;
}

// The window opens at once, with empty frames, on thumbnails that are no
// pictures to read: a FIFO would block it and a device never end.
void tst_WeaponsPage::thumbnailStandInsLeaveEmptyFrames()
{
    QFETCH(StandIn, standIn);

    GameFolder folder;
    QVERIFY(folder.isValid());
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        const QString failure
            = putStandIn(standIn, thumbnailFile(GameData::weaponClasses[c].models[0]));
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
    }
    ConfigWindow window;
    QVERIFY(showWeaponsPage(window));
    for (int c = 0; c < Config::WeaponClassCount; ++c)
        QVERIFY(label(window, "armeThumb", c)->pixmap().isNull());
}

QTEST_MAIN(tst_WeaponsPage)
#include "tst_weaponspage.moc"
