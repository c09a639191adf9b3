/*
 * Drives the page's widgets as a player would and compares the saved settings with the expected
 * bytes. A test that builds its own window sets up a GameFolder first, because the window already
 * shows the file's values once it is constructed. Changes are written as steps of the form "object
 * name=input", where the input is a click, a key in angle brackets, an entry's text or typed text.
 * Out-of-range values get tests of their own: a widget shows the nearest value it can, while the
 * record keeps what the file said until the player changes it.
 */
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "windowtest.h"

// The "divers" page: what each widget shows of the settings file, and the
// line that each change brings into the saved file.
class tst_MiscPage : public QObject
{
    Q_OBJECT

private slots:
    void untouchedValuesAreSavedAsLoaded_data();
    void untouchedValuesAreSavedAsLoaded();
    void widgetsShowValuesWithinTheirRange();
    void changeReachesItsLine_data();
    void changeReachesItsLine();
    void serverEditShowsWhatIsSaved_data();
    void serverEditShowsWhatIsSaved();
    void sliderNumbersFollow_data();
    void sliderNumbersFollow();
};

namespace {

// Every value the widgets cannot show as it stands.
QByteArray outOfRangeSettings()
{
    // The [display] fields are width, height, colour depth, frame limit, refresh rate, synchro and
    // full screen. In the server name the escape \xe9 ends at the "r" because that is no
    // hexadecimal digit; a following letter from a to f would be read as part of the escape.
    return settingsText({
        { "[debug]", "true" },
        { "[gamma]", "8" },
        { "[display]", "1600,1200,0,30,200,true,true" },
        { "[keys]",
          "0,300,68,81,32,17,1,34,35,36,33,45,46,75,2,79,16,114,115,113,112,122,82,49,50,"
          "51,52,53,54,55,13,9,84,-7" },
        { "[server_xml]", "h\xe9ros.example" },
        { "[server_tchat]", "tchat.example" },
        { "[mouse]", "500" },
        { "[music_on]", "false" },
        { "[viseur]", "20,7,true,false" },
        { "[armes]", "9,-1,1,2,3,9,-1" },
        { "[sound]", "150,-5" },
    });
}

} // namespace

void tst_MiscPage::untouchedValuesAreSavedAsLoaded_data()
{
    // Both buttons save, so the same untouched settings go through each of them.
    QTest::addColumn<QString>("button");
    QTest::newRow("Appliquer") << QStringLiteral("applyButton");
    QTest::newRow("Enregistrer") << QStringLiteral("saveAndQuitButton");
}

// Building the window must not feed a widget's range back into the record.
void tst_MiscPage::untouchedValuesAreSavedAsLoaded()
{
    QFETCH(QString, button);
    const QByteArray settings = outOfRangeSettings();
    // The folder must hold the settings before the window is constructed, since the constructor
    // loads them.
    GameFolder folder(settings);
    QVERIFY(folder.isValid());

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(clickButton(window, button));
    // The whole file is compared byte for byte, so a single value pulled into range, such as 500
    // becoming 240 under [mouse], fails the test.
    QCOMPARE(GameFolder::savedSettings(), settings);
}

// Looks only at what the widgets display after loading; nothing is saved here. The values come
// from the same settings as in the test above, so the two together show that display and record
// may differ.
void tst_MiscPage::widgetsShowValuesWithinTheirRange()
{
    GameFolder folder(outOfRangeSettings());
    QVERIFY(folder.isValid());
    ConfigWindow window;

    // A size the list does not hold is an entry of its own, chosen, after
    // the game's four.
    auto *resolution = window.findChild<QComboBox *>(QStringLiteral("resolutionCombo"));
    QVERIFY(resolution);
    QStringList entries;
    for (int i = 0; i < resolution->count(); ++i)
        entries << resolution->itemText(i);
    QCOMPARE(entries,
             QStringList({ QStringLiteral("640 x 480"), QStringLiteral("800 x 600"),
                           QStringLiteral("1024 x 768"), QStringLiteral("1280 x 1024"),
                           QStringLiteral("1600 x 1200") }));
    // Index 4 comes right after the four fixed sizes at 0 to 3. The order matters to the arrow key
    // rows further down.
    QCOMPARE(resolution->currentIndex(), 4);
    QCOMPARE(resolution->currentText(), QStringLiteral("1600 x 1200"));
    auto *bpp = window.findChild<QSpinBox *>(QStringLiteral("bppSpin"));
    QVERIFY(bpp);
    // text() includes the suffix. The file's 0 lies below the spin box's range, so its lowest
    // value, 8, stands there.
    QCOMPARE(bpp->text(), QStringLiteral("8 bits"));
    // The file's 30 is raised to the minimum of 40, and its refresh rate of 200 is lowered to the
    // maximum of 100 below.
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("fpsSpin"))->text(),
             QStringLiteral("40 FPS"));
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("hzSpin"))->text(),
             QStringLiteral("100 Hz"));
    // The sliders stop at their ends: 500 shows as 240, 150 as 100 and -5 as 0.
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("msensSlider"))->value(), 240);
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("volumeSoundSlider"))->value(), 100);
    QCOMPARE(window.findChild<QSlider *>(QStringLiteral("volumeMusicSlider"))->value(), 0);
    // The numbers beside the sliders say what the file holds.
    const std::pair<const char *, const char *> numbers[] = {
        { "gammaValue", "8" },
        { "msensValue", "500" },
        { "volumeSoundValue", "150" },
        { "volumeMusicValue", "-5" },
    };
    // The labels take their number from the record and not from the slider, so "500" stands beside
    // a slider at 240. A label fed from the slider's value would hide from the player what the
    // file really holds.
    for (const auto &[name, text] : numbers) {
        auto *number = window.findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(number, name);
        QCOMPARE(number->text(), QLatin1String(text));
    }
    // The file's single byte E9 must be decoded as Latin-1 to show as "é"; as UTF-8 it would be
    // invalid there.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("serverEdit"))->text(),
             QStringLiteral("héros.example"));
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("tchatEdit"))->text(),
             QStringLiteral("tchat.example"));
    // The zoom boxes read the third and fourth fields of [viseur], here true and false, so
    // swapping the two would fail one of these checks.
    for (const char *name : { "fullscreenCheck", "vsyncCheck", "debugCheck", "zoomCheck" })
        QVERIFY2(window.findChild<QCheckBox *>(QLatin1String(name))->isChecked(), name);
    QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("zoomPermCheck"))->isChecked());
}

// A row gives the settings to start from, the player's steps in order, and the one line expected
// under the header afterwards. Without a settings file the display line starts as
// 640,480,0,60,60,false,false, so in those rows the field that differs is the one the step
// changed.
void tst_MiscPage::changeReachesItsLine_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no settings file
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("line");

    const QByteArray none;
    // 1600 x 1200 is not among the four fixed sizes, so it is added as a fifth entry at index 4
    // and is the current one at the start.
    const QByteArray bigScreen = settingsText({ { "[display]", "1600,1200,0,60,60,false,false" } });
    // Both volumes lie above the sliders' maximum of 100, so that changing one can show whether
    // the other keeps its 150.
    const QByteArray loud = settingsText({ { "[sound]", "150,150" } });
    // Longer than the 99 characters a server name may have.
    const QByteArray longName(120, 'x');

    QTest::newRow("resolution 800 x 600")
        << none << QStringList { QStringLiteral("resolutionCombo=800 x 600") }
        << QByteArray("[display]") << QByteArray("800,600,0,60,60,false,false");
    QTest::newRow("resolution 1280 x 1024")
        << none << QStringList { QStringLiteral("resolutionCombo=1280 x 1024") }
        << QByteArray("[display]") << QByteArray("1280,1024,0,60,60,false,false");
    // From 640 x 480 at index 0, two steps down lead to index 2, 1024 x 768. Keys must reach the
    // record just as choosing from the list does.
    QTest::newRow("resolution by arrow key")
        << none
        << QStringList { QStringLiteral("resolutionCombo=<Down>"),
                         QStringLiteral("resolutionCombo=<Down>") }
        << QByteArray("[display]") << QByteArray("1024,768,0,60,60,false,false");
    // The first entry is chosen directly here, with index 4 current before. A further row reaches
    // the same entry by way of 800 x 600, so that the first entry counts both as a first and as a
    // later change.
    QTest::newRow("640 x 480 chosen over an unlisted 1600 x 1200")
        << bigScreen << QStringList { QStringLiteral("resolutionCombo=640 x 480") }
        << QByteArray("[display]") << QByteArray("640,480,0,60,60,false,false");
    QTest::newRow("1024 x 768 chosen over an unlisted 1600 x 1200")
        << bigScreen << QStringList { QStringLiteral("resolutionCombo=1024 x 768") }
        << QByteArray("[display]") << QByteArray("1024,768,0,60,60,false,false");
    // One step up from the added entry at index 4 lands on index 3, 1280 x 1024.
    QTest::newRow("last listed entry by arrow key over an unlisted 1600 x 1200")
        << bigScreen << QStringList { QStringLiteral("resolutionCombo=<Up>") }
        << QByteArray("[display]") << QByteArray("1280,1024,0,60,60,false,false");
    // The added entry has to stay in the list after another one is chosen, or the player could not
    // return to the size in the file.
    QTest::newRow("unlisted 1600 x 1200 chosen away and back")
        << bigScreen
        << QStringList { QStringLiteral("resolutionCombo=800 x 600"),
                         QStringLiteral("resolutionCombo=1600 x 1200") }
        << QByteArray("[display]") << QByteArray("1600,1200,0,60,60,false,false");
    QTest::newRow("unlisted 1600 x 1200 chosen away and back by arrow keys")
        << bigScreen
        << QStringList { QStringLiteral("resolutionCombo=<Up>"),
                         QStringLiteral("resolutionCombo=<Down>") }
        << QByteArray("[display]") << QByteArray("1600,1200,0,60,60,false,false");
    QTest::newRow("640 x 480 after another entry")
        << bigScreen
        << QStringList { QStringLiteral("resolutionCombo=800 x 600"),
                         QStringLiteral("resolutionCombo=640 x 480") }
        << QByteArray("[display]") << QByteArray("640,480,0,60,60,false,false");
    // Full screen is the last field of the line; synchro, in the row after next, is the one before
    // it.
    QTest::newRow("plein ecran ticked")
        << none << QStringList { QStringLiteral("fullscreenCheck=click") }
        << QByteArray("[display]") << QByteArray("640,480,0,60,60,false,true");
    QTest::newRow("plein ecran ticked and unticked")
        << none
        << QStringList { QStringLiteral("fullscreenCheck=click"),
                         QStringLiteral("fullscreenCheck=click") }
        << QByteArray("[display]") << QByteArray("640,480,0,60,60,false,false");
    QTest::newRow("synchro ticked by space bar")
        << none << QStringList { QStringLiteral("vsyncCheck=<Space>") } << QByteArray("[display]")
        << QByteArray("640,480,0,60,60,true,false");
    // A typed value is kept as it is: 12 is not rounded to a multiple of the step of 8 seen in the
    // next row.
    QTest::newRow("couleur 12 typed")
        << none << QStringList { QStringLiteral("bppSpin=12") } << QByteArray("[display]")
        << QByteArray("640,480,12,60,60,false,false");
    // The step counts from the 8 on display and not from the 0 in the record, so one step gives
    // 16.
    QTest::newRow("couleur step up from 0 shown as 8")
        << none << QStringList { QStringLiteral("bppSpin=<Up>") } << QByteArray("[display]")
        << QByteArray("640,480,16,60,60,false,false");
    // A refused entry leaves the record's 0 alone; it becomes neither the 8 on display nor the
    // upper limit.
    QTest::newRow("couleur 40 typed is refused")
        << none << QStringList { QStringLiteral("bppSpin=40") } << QByteArray("[display]")
        << QByteArray("640,480,0,60,60,false,false");
    QTest::newRow("limite FPS 75 typed")
        << none << QStringList { QStringLiteral("fpsSpin=75") } << QByteArray("[display]")
        << QByteArray("640,480,0,75,60,false,false");
    // A page is ten single steps in a spin box, so 60 becomes 70.
    QTest::newRow("limite FPS one page up")
        << none << QStringList { QStringLiteral("fpsSpin=<PgUp>") } << QByteArray("[display]")
        << QByteArray("640,480,0,70,60,false,false");
    QTest::newRow("refresh step down")
        << none << QStringList { QStringLiteral("hzSpin=<Down>") } << QByteArray("[display]")
        << QByteArray("640,480,0,60,59,false,false");
    // The first page goes from 60 to 50. The second would reach 40 but stops at the minimum, 50.
    QTest::newRow("refresh two pages down to its start")
        << none
        << QStringList { QStringLiteral("hzSpin=<PgDown>"), QStringLiteral("hzSpin=<PgDown>") }
        << QByteArray("[display]") << QByteArray("640,480,0,60,50,false,false");
    // Without a settings file the value is 5, so one step gives 6; the two rows below pin the
    // ends, 8 and 0.
    QTest::newRow("luminosite one step right")
        << none << QStringList { QStringLiteral("gammaSlider=<Right>") } << QByteArray("[gamma]")
        << QByteArray("6");
    QTest::newRow("luminosite at its end")
        << none << QStringList { QStringLiteral("gammaSlider=<End>") } << QByteArray("[gamma]")
        << QByteArray("8");
    QTest::newRow("luminosite at its start")
        << none << QStringList { QStringLiteral("gammaSlider=<Home>") } << QByteArray("[gamma]")
        << QByteArray("0");
    QTest::newRow("mode debug ticked") << none << QStringList { QStringLiteral("debugCheck=click") }
                                       << QByteArray("[debug]") << QByteArray("true");
    // The line starts as 10,0,false,true. This click sets the third field and the next row's click
    // clears the fourth, and neither may touch the other's field.
    QTest::newRow("zoom progressif ticked")
        << none << QStringList { QStringLiteral("zoomCheck=click") } << QByteArray("[viseur]")
        << QByteArray("10,0,true,true");
    QTest::newRow("zoom permanant unticked")
        << none << QStringList { QStringLiteral("zoomPermCheck=click") } << QByteArray("[viseur]")
        << QByteArray("10,0,false,false");
    QTest::newRow("sensibilite one page down")
        << none << QStringList { QStringLiteral("msensSlider=<PgDown>") } << QByteArray("[mouse]")
        << QByteArray("110");
    QTest::newRow("sensibilite at its end")
        << none << QStringList { QStringLiteral("msensSlider=<End>") } << QByteArray("[mouse]")
        << QByteArray("240");
    // Both volumes share a line and start at 100. Moving one slider must write its own field and
    // carry the other over unchanged.
    QTest::newRow("volume son at its start")
        << none << QStringList { QStringLiteral("volumeSoundSlider=<Home>") }
        << QByteArray("[sound]") << QByteArray("0,100");
    QTest::newRow("volume musique one page down")
        << none << QStringList { QStringLiteral("volumeMusicSlider=<PgDown>") }
        << QByteArray("[sound]") << QByteArray("100,90");
    // The sound slider stands at 100 for the stored 150, so one step left stores 99. The music
    // keeps its 150 although its slider also shows 100, because only the slider that moved writes
    // to the record.
    QTest::newRow("volume son from 150 one step left")
        << loud << QStringList { QStringLiteral("volumeSoundSlider=<Left>") }
        << QByteArray("[sound]") << QByteArray("99,150");
    QTest::newRow("serveur tchat typed")
        << none << QStringList { QStringLiteral("tchatEdit=tchat.example.org") }
        << QByteArray("[server_tchat]") << QByteArray("tchat.example.org");
    // Nothing follows the equals sign, so the field is cleared, and the line under the header is
    // saved empty instead of keeping the former name.
    QTest::newRow("serveur tchat emptied") << none << QStringList { QStringLiteral("tchatEdit=") }
                                           << QByteArray("[server_tchat]") << QByteArray();
    // The step holds Unicode text, and the saved line must hold "é" as the one byte E9, matching
    // how the file is read.
    QTest::newRow("serveur XML typed in Latin-1")
        << none << QStringList { QStringLiteral("serverEdit=héros.fr") }
        << QByteArray("[server_xml]") << QByteArray("h\xe9ros.fr");
    QTest::newRow("serveur XML keeps 99 of 120 characters")
        << none << QStringList { QStringLiteral("serverEdit=") + QString::fromLatin1(longName) }
        << QByteArray("[server_xml]") << longName.left(99);
    QTest::newRow("serveur tchat keeps 99 of 120 characters")
        << none << QStringList { QStringLiteral("tchatEdit=") + QString::fromLatin1(longName) }
        << QByteArray("[server_tchat]") << longName.left(99);
}

void tst_MiscPage::changeReachesItsLine()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, line);
    // The helper does the whole round and returns whether the line matched; wrapping it in QVERIFY
    // makes a mismatch fail this row.
    QVERIFY(expectSavedLine(settings, steps, header, line));
}

void tst_MiscPage::serverEditShowsWhatIsSaved_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("serveur tchat") << QStringLiteral("tchatEdit") << QByteArray("[server_tchat]");
    QTest::newRow("serveur XML") << QStringLiteral("serverEdit") << QByteArray("[server_xml]");
}

// The record keeps 99 characters of a server name; the line edit takes no
// more, so the player never sees a name that is not saved.
void tst_MiscPage::serverEditShowsWhatIsSaved()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, header);
    GameFolder folder;
    QVERIFY(folder.isValid());
    const QString typed(120, QLatin1Char('x'));
    {
        // The window lives in a scope of its own and is gone before the file is compared, so
        // anything its destruction wrote would show up too.
        ConfigWindow window;
        auto *line = window.findChild<QLineEdit *>(edit);
        QVERIFY(line);
        QVERIFY(playerInput(window, edit + QLatin1Char('=') + typed));
        // Checked before saving: the edit itself must already hold 99 of the 120 characters, so
        // the cut is visible to the player while typing.
        QCOMPARE(line->text(), typed.left(99));
        QVERIFY(playerInput(window, QStringLiteral("applyButton=click")));
    }
    // The expected file is the default one with a single line replaced, so a change anywhere else
    // in it fails as well.
    QCOMPARE(GameFolder::savedSettings(),
             withLine(settingsText(), header, typed.left(99).toLatin1()));
}

// The keys and the shown numbers are paired by index, so a row needs as many of one as of the
// other.
void tst_MiscPage::sliderNumbersFollow_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("shown"); // the number after each key

    // A plain literal streamed into a row is stored as a QString and so suits these first two
    // columns. A QByteArray column needs its type spelled out, as in the rows for the saved lines.
    QTest::newRow("luminosite") << "gammaSlider"
                                << "gammaValue"
                                << QStringList { QStringLiteral("<Right>"),
                                                 QStringLiteral("<Home>") }
                                << QStringList { QStringLiteral("6"), QStringLiteral("0") };
    // The keys add up within a row: one page down gives 110, and the step left then starts from
    // there and gives 109.
    QTest::newRow("sensibilite") << "msensSlider"
                                 << "msensValue"
                                 << QStringList { QStringLiteral("<PgDown>"),
                                                  QStringLiteral("<Left>"),
                                                  QStringLiteral("<End>") }
                                 << QStringList { QStringLiteral("110"), QStringLiteral("109"),
                                                  QStringLiteral("240") };
    QTest::newRow("volume son") << "volumeSoundSlider"
                                << "volumeSoundValue"
                                << QStringList { QStringLiteral("<Home>"),
                                                 QStringLiteral("<Right>") }
                                << QStringList { QStringLiteral("0"), QStringLiteral("1") };
    QTest::newRow("volume musique")
        << "volumeMusicSlider"
        << "volumeMusicValue" << QStringList { QStringLiteral("<PgDown>") }
        << QStringList { QStringLiteral("90") };
}

// Each slider shows its number beside it, from the record's value on and
// after every move.
void tst_MiscPage::sliderNumbersFollow()
{
    QFETCH(QString, slider);
    QFETCH(QString, number);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, shown);

    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *bar = window.findChild<QSlider *>(slider);
    auto *label = window.findChild<QLabel *>(number);
    QVERIFY(bar);
    QVERIFY(label);
    // Holds only because the default values lie within the sliders' ranges; for a stored value
    // outside them the label and the slider differ.
    QCOMPARE(label->text(), QString::number(bar->value()));
    // Beside its slider, on the same row.
    QVERIFY(label->isVisible());
    // A common parent means that both geometries use the same coordinates, which the two
    // comparisons below rely on.
    QCOMPARE(label->parentWidget(), bar->parentWidget());
    QVERIFY(label->geometry().left() > bar->geometry().right());
    // The one-pixel-wide rectangle has the label's left edge and the slider's vertical extent, so
    // it meets the label only if the two overlap in height. With a slider in pixel rows 100 to
    // 119, a label in rows 102 to 115 passes and one starting at row 120 fails.
    QVERIFY(label->geometry().intersects(
        QRect(label->geometry().left(), bar->geometry().top(), 1, bar->height())));

    for (qsizetype i = 0; i < keys.size(); ++i) {
        QVERIFY(playerInput(window, slider + QLatin1Char('=') + keys.at(i)));
        QCOMPARE(label->text(), shown.at(i));
        // The slider is checked along with the label, so a label that changes while the slider
        // stays put does not pass.
        QCOMPARE(bar->value(), shown.at(i).toInt());
    }
}

QTEST_MAIN(tst_MiscPage)
#include "tst_miscpage.moc"
