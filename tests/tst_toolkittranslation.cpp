#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/toolkittranslation.h"
#include "windowtest.h"

namespace {

// The entries of the context menu that the widget opens for a right click,
// without their shortcut letters and keys; the menu is closed again. A line
// edit pops its menu up and returns, a spin box runs it until it closes: it
// is read at once or from within its loop.
QStringList contextMenuEntries(QWidget *widget)
{
    QStringList entries;
    const auto readMenu = [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !entries.isEmpty())
            return;
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions) {
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        menu->close();
    };
    QTimer inMenuLoop;
    inMenuLoop.setSingleShot(true);
    QObject::connect(&inMenuLoop, &QTimer::timeout, widget, readMenu);
    inMenuLoop.start(0);
    const QPoint middle = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &event);
    readMenu();
    return entries;
}

} // namespace

// The toolkit's own texts are French, on a system whose language is English
// (the test runs with LANG and LANGUAGE set to English).
class tst_ToolkitTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenus_data();
    void contextMenus();
    void dialogButtons();
};

void tst_ToolkitTranslation::initTestCase()
{
    QCOMPARE(QLocale::system().language(), QLocale::English);
    QVERIFY(ToolkitTranslation::install(QCoreApplication::instance()));
}

void tst_ToolkitTranslation::contextMenus_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("entries");

    const QStringList edit = { QStringLiteral("Annuler"),          QStringLiteral("Rétablir"),
                               QStringLiteral("Couper"),           QStringLiteral("Copier"),
                               QStringLiteral("Coller"),           QStringLiteral("Supprimer"),
                               QStringLiteral("Tout sélectionner") };
    QTest::newRow("line edit") << "tchatEdit" << edit;
    QTest::newRow("spin box") << "fpsSpin"
                              << edit
            + QStringList { QStringLiteral("Augmenter"), QStringLiteral("Diminuer") };
}

// The menus of the window's own widgets, as the player opens them.
void tst_ToolkitTranslation::contextMenus()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, entries);

    GameFolder folder;
    QVERIFY(folder.isValid());
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    QCOMPARE(contextMenuEntries(target), entries);
}

// The buttons of the editor's message boxes.
void tst_ToolkitTranslation::dialogButtons()
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                             | QDialogButtonBox::Close);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Annuler"));
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')),
             QStringLiteral("Fermer"));
}

QTEST_MAIN(tst_ToolkitTranslation)
#include "tst_toolkittranslation.moc"
