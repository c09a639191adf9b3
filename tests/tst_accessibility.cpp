#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QtTest>

#include "capturetest.h"
#include "keys/keycodes.h"
#include "settings/gamedata.h"
#include "windowtest.h"

using namespace ConfigFixtures;

namespace {

QString accessibleText(QObject *object, QAccessible::Text text)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QStringLiteral("(no interface)");
}

// An action's row label as a screen reader says it.
QString actionName(int index)
{
    QString name = QString::fromUtf8(GameData::actions[index].label);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// The widgets that take the focus from the Tab key, in the order a screen
// reader walks the window's accessible tree.
void readingOrder(QAccessibleInterface *face, QWidgetList &order)
{
    if (face->state().invisible)
        return;
    if (auto *widget = qobject_cast<QWidget *>(face->object())) {
        // A widget handing its focus on is reached as the one it hands to.
        QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
        if ((target->focusPolicy() & Qt::TabFocus) && target->isEnabled()
            && !order.contains(target))
            order << target;
    }
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface *child = face->child(i))
            readingOrder(child, order);
    }
}

} // namespace

// What a screen reader says of the window's widgets, and in which order.
class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void keyButtons_data();
    void keyButtons();
    void valueWidgets();
    void thumbnailsAndPreview();
    void tabOrderIsReadingOrder_data();
    void tabOrderIsReadingOrder();
};

void tst_Accessibility::keyButtons_data()
{
    QTest::addColumn<QList<int>>("codes");
    // "identifier: description" of the buttons that have one, in the
    // actions' order.
    QTest::addColumn<QStringList>("descriptions");

    QTest::newRow("the defaults share no key") << defaultKeys() << QStringList();
    QTest::newRow("three actions on O, one label with an ampersand")
        << withCode(withCode(defaultKeys(), 0, 79), 4, 79)
        << QStringList({ QStringLiteral("avancer: Aussi utilisée par : Sauter, Score & fps"),
                         QStringLiteral("sauter: Aussi utilisée par : Avancer, Score & fps"),
                         QStringLiteral("aff.points: Aussi utilisée par : Avancer, Sauter") });
    QTest::newRow("an accented label, a code out of range")
        << withCode(withCode(defaultKeys(), 32, 13), 33, 300)
        << QStringList({ QStringLiteral("tchat_local: Aussi utilisée par : Tchat équipe"),
                         QStringLiteral("tchat_equipe: Aussi utilisée par : Tchat local") });
}

// Each key button is named by its action and its key, and tells with which
// actions it shares its key.
void tst_Accessibility::keyButtons()
{
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, descriptions);

    GameFolder folder(settingsWithKeys(codes));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    QStringList described;
    for (int i = 0; i < Config::ActionCount; ++i) {
        const QString identifier = QString::fromUtf8(GameData::actions[i].identifier);
        QKeyButton *button = keyButton(window, identifier);
        QVERIFY2(button, qPrintable(identifier));
        const unsigned shown = codes[i] > 255 || codes[i] < 0 ? 255 : unsigned(codes[i]);
        QCOMPARE(accessibleText(button, QAccessible::Name),
                 actionName(i) + QStringLiteral(" : ") + keyName(shown));
        const QString description = accessibleText(button, QAccessible::Description);
        if (!description.isEmpty())
            described << identifier + QStringLiteral(": ") + description;
    }
    QCOMPARE(described, descriptions);
    QCOMPARE(accessibleText(keyButton(window, QStringLiteral("sauter")), QAccessible::Name),
             QStringLiteral("Sauter : ") + keyName(unsigned(codes[4])));
}

// Every value widget is named by the label of its row.
void tst_Accessibility::valueWidgets()
{
    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    const std::pair<const char *, const char *> names[] = {
        { "resolutionCombo", "resolution" },
        { "fullscreenCheck", "Plein ecran" },
        { "vsyncCheck", "Synchro vert." },
        { "bppSpin", "couleur" },
        { "fpsSpin", "Limite FPS" },
        { "hzSpin", "Refresh" },
        { "gammaSlider", "Luminosité" },
        { "debugCheck", "Mode debug" },
        { "zoomCheck", "Zoom progressif" },
        { "zoomPermCheck", "Zoom permanant" },
        { "msensSlider", "sensibilite Souris" },
        { "volumeSoundSlider", "Volume son" },
        { "volumeMusicSlider", "Volume musique" },
        { "tchatEdit", "serveur tchat" },
        { "serverEdit", "serveur XML" },
        { "tailleViseurCombo", "Taille du viseur" },
        { "viseurPrevButton", "Viseur précédent" },
        { "viseurNextButton", "Viseur suivant" },
        { "armeCombo0", "Pistolet" },
        { "armeCombo1", "Pompe" },
        { "armeCombo2", "M_Legere" },
        { "armeCombo3", "M_Lourde" },
        { "armeCombo4", "M_sniper" },
        { "armeCombo5", "Sniper" },
        { "armeCombo6", "Explosif" },
    };
    for (const auto &[objectName, name] : names) {
        auto *widget = window.findChild<QWidget *>(QLatin1String(objectName));
        QVERIFY2(widget, objectName);
        QCOMPARE(widget->accessibleName(), QString::fromUtf8(name));
#ifdef Q_OS_UNIX
        // Here Qt names a combo box by its current entry; screen readers say
        // the label it is related to.
        if (qobject_cast<QComboBox *>(widget)) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            QStringList labels;
            for (const auto &relation : face->relations(QAccessible::Label)) {
                if (qobject_cast<QLabel *>(relation.first->object()))
                    labels << relation.first->text(QAccessible::Name);
            }
            if (!labels.isEmpty())
                QCOMPARE(labels, QStringList(QString::fromUtf8(name) + QLatin1Char(':')));
            continue;
        }
#endif
        QCOMPARE(accessibleText(widget, QAccessible::Name), QString::fromUtf8(name));
    }
}

// The thumbnails are named by their model and its level, the crosshair
// preview by its number and size, and both follow the player's choices.
void tst_Accessibility::thumbnailsAndPreview()
{
    GameFolder folder(settingsText({ { "[armes]", "1,0,0,0,0,0,9" } }));
    QVERIFY(folder.isValid());
    ConfigWindow window;
    auto *pistol = window.findChild<QLabel *>(QStringLiteral("armeThumb0"));
    auto *explosive = window.findChild<QLabel *>(QStringLiteral("armeThumb6"));
    auto *preview = window.findChild<QLabel *>(QStringLiteral("viseurLabel"));
    QVERIFY(pistol && explosive && preview);
    QCOMPARE(accessibleText(pistol, QAccessible::Name), QStringLiteral("Deagle, Niveau 2"));
    QCOMPARE(accessibleText(explosive, QAccessible::Name), QStringLiteral("Aucun modèle"));
    QCOMPARE(accessibleText(preview, QAccessible::Name), QStringLiteral("Viseur 10, taille petit"));

    QVERIFY(playerInput(window, QStringLiteral("armeCombo6=plasma")));
    QCOMPARE(accessibleText(explosive, QAccessible::Name), QStringLiteral("plasma, Niveau 4"));
    QVERIFY(playerInput(window, QStringLiteral("viseurNextButton=click")));
    QVERIFY(playerInput(window, QStringLiteral("tailleViseurCombo=tres grand")));
    QCOMPARE(accessibleText(preview, QAccessible::Name),
             QStringLiteral("Viseur 11, taille tres grand"));
}

void tst_Accessibility::tabOrderIsReadingOrder_data()
{
    QTest::addColumn<int>("page");

    QTest::newRow("divers") << 0;
    QTest::newRow("touches") << 1;
    QTest::newRow("armes") << 2;
}

// Tab moves through the shown page as a screen reader reads it: the tabs,
// the page's widgets from top to bottom, then the buttons below.
void tst_Accessibility::tabOrderIsReadingOrder()
{
    QFETCH(int, page);

    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tabs(window)->setCurrentIndex(page);

    QWidgetList read;
    readingOrder(QAccessible::queryAccessibleInterface(&window), read);
    // Where the Tab key lands, from the first widget read round to it
    // again.
    QVERIFY(!read.isEmpty());
    read.first()->setFocus(Qt::TabFocusReason);
    QWidgetList tabbed;
    for (int presses = 0; presses <= read.size(); ++presses) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (presses > 0 && focus == read.first())
            break;
        tabbed << focus;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    auto names = [](const QWidgetList &widgets) {
        QStringList names;
        for (const QWidget *widget : widgets)
            names << (widget->objectName().isEmpty()
                          ? QLatin1String(widget->metaObject()->className())
                          : widget->objectName());
        return names.join(QLatin1Char(' '));
    };
    QCOMPARE(names(tabbed), names(read));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
