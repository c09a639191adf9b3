/*
 * Checks the boxes and rows of the configuration window's second tab: their titles, labels, action
 * names and key texts. initTestCase opens one window in a scratch folder and keeps the tab's inner
 * widget in page; the tests share that window and only read it. They reach a row through the
 * layouts, from the page's column to the row of boxes to the form inside a box. A change of
 * nesting therefore fails them even if the page looks the same.
 */
#include <memory>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "app/config_window.h"
#include "configfixtures.h"
#include "keys/keybutton.h"

namespace {

// Indexed by group, in the left to right order of the boxes; the same number selects a box in
// groupForm and in the data of rows.
const char *const groupTitles[] = { "Mouvements", "Armes", "Autres actions" };

// The text a player reads on a label: a label with a buddy draws "&&" as "&"
// and hides a lone "&" that marks its mnemonic.
QString shownText(const QLabel *label)
{
    const QString text = label->text();
    if (!label->buddy())
        return text;
    QString shown;
    // With a buddy, "Score && fps:" gives "Score & fps:": the first "&" is skipped and the
    // character after it is copied unseen, even when it is another "&". A "&" at the very end has
    // nothing to mark and is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

} // namespace

// The "touches" page of a window opened in a game folder with no settings
// file, so every action shows its default key.
class tst_KeysPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void groups();
    void rows_data();
    void rows();
    void switchRowHasNoKey();

private:
    QHBoxLayout *groupsRow() const;
    QFormLayout *groupForm(int group) const;

    std::unique_ptr<ConfigFixtures::ScratchFolder> gameFolder;
    std::unique_ptr<ConfigWindow> window;
    // Not owned: it belongs to the scroll area in the window and is valid only as long as window
    // is.
    QWidget *page = nullptr;
};

void tst_KeysPage::initTestCase()
{
    // Made before the window, so that the folder is in place when the window opens. If a check in
    // this method fails, Qt Test skips the test methods, so they can rely on window.
    gameFolder = std::make_unique<ConfigFixtures::ScratchFolder>();
    QVERIFY(gameFolder->isValid());

    window = std::make_unique<ConfigWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(1), QStringLiteral("touches"));
    // A tab widget hides the pages that are not current, so without this the visibility check in
    // rows would fail for every key button.
    tabs->setCurrentIndex(1);
    // The page, within the area that scrolls it.
    auto *area = qobject_cast<QScrollArea *>(tabs->widget(1));
    QVERIFY(area);
    page = area->widget();
}

void tst_KeysPage::cleanupTestCase()
{
    // The window goes first, while its folder still exists. Qt Test calls this even after a failed
    // initTestCase, and resetting an empty pointer does nothing.
    window.reset();
    gameFolder.reset();
}

// The row of the three boxes, below the row of the keyboard map's button.
QHBoxLayout *tst_KeysPage::groupsRow() const
{
    auto *column = qobject_cast<QVBoxLayout *>(page->layout());
    // With fewer than two items, itemAt(1) would be null and could not be asked for its layout.
    if (!column || column->count() < 2)
        return nullptr;
    return qobject_cast<QHBoxLayout *>(column->itemAt(1)->layout());
}

// Gives null when the index is too high or the item is not a group box with a form layout, so
// callers check the result before use.
QFormLayout *tst_KeysPage::groupForm(int group) const
{
    QHBoxLayout *row = groupsRow();
    if (!row || group >= row->count())
        return nullptr;
    auto *box = qobject_cast<QGroupBox *>(row->itemAt(group)->widget());
    return box ? qobject_cast<QFormLayout *>(box->layout()) : nullptr;
}

void tst_KeysPage::groups()
{
    QHBoxLayout *row = groupsRow();
    QVERIFY(row);
    // The count includes stretches and spacers, so 3 means the boxes are the only items.
    QCOMPARE(row->count(), 3);
    // The same numbers as the rows listed in rows_data. A row added to the page needs a change in
    // both places, or it would be counted but never read.
    const int rowCounts[] = { 7, 15, 13 };
    for (int group = 0; group < 3; ++group) {
        auto *box = qobject_cast<QGroupBox *>(row->itemAt(group)->widget());
        QVERIFY(box);
        QCOMPARE(box->title(), QLatin1String(groupTitles[group]));
        QVERIFY(groupForm(group));
        QCOMPARE(groupForm(group)->rowCount(), rowCounts[group]);
    }
}

void tst_KeysPage::rows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");

    struct Row
    {
        const char *label;
        // Null for a row without a key. fromUtf8 turns null into an empty string, which is what
        // rows tests for.
        const char *action;
        const char *key;
    };
    // Top to bottom, as the player reads them; not in the order of the
    // settings file.
    const QList<QList<Row>> groups = {
        {
            { "Avancer:", "avancer", "Z" },
            { "Reculer:", "reculer", "S" },
            { "Droite:", "droite", "D" },
            { "Gauche:", "gauche", "Q" },
            { "Sauter:", "sauter", "Espace" },
            { "Accroupir:", "accroupir", "Ctrl" },
            { "Courir:", "courir", "Shift" },
        },
        {
            { "Tirer", "tirer", "Clic G" },
            { "Lunette", "viser", "Clic D" },
            { "Recharger:", "recharger", "R" },
            { "Arme suiv", "arme+", "Page UP" },
            { "Arme prec", "arme-", "Page Dn" },
            { "Viseur suiv", "viseur+", "Home" },
            { "Viseur prec", "viseur-", "Fin" },
            { "Switch:", nullptr, nullptr },
            { "Pistolet", "pistolet", "1" },
            { "Pompe", "pompe", "2" },
            { "M. Legere", "m_legere", "3" },
            { "M. Lourde", "m_lourde", "4" },
            { "M. Lunette", "m_lunette", "5" },
            { "Sniper", "sniper", "6" },
            { "Explosif", "explosif", "7" },
        },
        {
            { "Vue exterieure:", "3eme pers", "Insert" },
            { "Inv. souris:", "inverser S", "Suppr" },
            { "Score & fps:", "aff.points", "O" },
            { "Joueurs & ping:", "ping", "F2" },
            { "Tchat ON/OFF:", "tchatonoff", "F4" },
            { "Musique ON/OFF:", "musiconoff", "F1" },
            { "Musique suiv:", "music+", "F11" },
            { "Tenue suiv:", "tenue+", "F3" },
            { "Se suicider:", "suicide", "K" },
            { "Tchat local:", "tchat_local", "Entrer" },
            { "Tchat global:", "tchat_global", "Tab" },
            { "Tchat équipe:", "tchat_equipe", "T" },
            { "Msg Speciaux:", "message_spec", ";" },
        },
    };
    for (int group = 0; group < groups.size(); ++group) {
        for (int row = 0; row < groups[group].size(); ++row) {
            const Row &r = groups[group][row];
            // The names read like "Mouvements 0 Avancer:", so a failure shows the box, the row
            // counted from 0 and the label.
            QTest::addRow("%s %d %s", groupTitles[group], row, r.label)
                << group << row << QString::fromUtf8(r.label) << QString::fromUtf8(r.action)
                << QString::fromUtf8(r.key);
        }
    }
}

void tst_KeysPage::rows()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, action);
    QFETCH(QString, key);

    QFormLayout *form = groupForm(group);
    QVERIFY(form);
    QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
    QVERIFY(labelItem);
    auto *labelWidget = qobject_cast<QLabel *>(labelItem->widget());
    QVERIFY(labelWidget);
    QCOMPARE(shownText(labelWidget), label);
    // A mnemonic would also take a key combination from the window.
    QCOMPARE(QKeySequence::mnemonic(labelWidget->text()), QKeySequence());

    // The "Switch:" row ends here, with only its label checked; switchRowHasNoKey looks at its
    // field.
    if (action.isEmpty())
        return;
    QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
    QVERIFY(fieldItem);
    auto *button = qobject_cast<QKeyButton *>(fieldItem->widget());
    QVERIFY(button);
    // The object name carries the action, so this catches a button placed beside the wrong label
    // even when the key text happens to fit.
    QCOMPARE(button->objectName(), action);
    QCOMPARE(button->text(), key);
    // True also for a row scrolled out of view; it fails if the button or one of its parents is
    // hidden.
    QVERIFY(button->isVisible());
}

void tst_KeysPage::switchRowHasNoKey()
{
    QFormLayout *armes = groupForm(1);
    QVERIFY(armes);
    // Row 7 of "Armes", counted from 0, is "Switch:" in rows_data. Rows inserted above it would
    // shift this number.
    QLayoutItem *field = armes->itemAt(7, QFormLayout::FieldRole);
    QVERIFY(field);
    QWidget *empty = field->widget();
    QVERIFY(empty);
    // Rules out every kind of Qt button, not just QKeyButton.
    QVERIFY(!qobject_cast<QAbstractButton *>(empty));
    QCOMPARE(empty->layout(), nullptr);
    // children also lists objects that are not widgets, so the field must be a bare widget with
    // nothing inside.
    QVERIFY(empty->children().isEmpty());
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(tst_KeysPage)
#include "tst_keyspage.moc"
