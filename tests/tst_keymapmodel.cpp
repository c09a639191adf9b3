/*
 * Checks how KeyMapModel sorts actions by the key code each one holds. A test list starts from the
 * default codes of the GameData table, one code per action at the action's index there, and a case
 * then replaces some of them by action identifier. Each test builds its own model, hands it a
 * whole list through setCodes, and reads back the names or indices on a code, the undrawn codes,
 * or the count of changed signals. No state passes from one test to the next.
 */
#include <initializer_list>

#include <QSignalSpy>
#include <QTest>

#include "keymap/keymapmodel.h"
#include "settings/gamedata.h"

namespace {

QVector<int> defaultCodes()
{
    QVector<int> codes;
    for (const GameData::Action &action : GameData::actions)
        codes.append(action.defaultKey);
    return codes;
}

// Compares the text of the identifiers, not their addresses. The result is a place in the table,
// so it also indexes the lists made by defaultCodes.
int actionIndex(const char *identifier)
{
    for (int i = 0; i < GameData::ActionCount; ++i) {
        if (qstrcmp(GameData::actions[i].identifier, identifier) == 0)
            return i;
    }
    return -1;
}

// Works on its own copy, so the caller's list stays as it was. Each identifier must stand in the
// table, because its index is written to directly; if one is given twice, the last code wins.
QVector<int> withCodes(QVector<int> codes, const QList<QPair<const char *, int>> &changes)
{
    for (const auto &[identifier, code] : changes)
        codes[actionIndex(identifier)] = code;
    return codes;
}

// UTF-8 names, as the tables hold them.
QStringList names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

class tst_KeyMapModel : public QObject
{
    Q_OBJECT

private slots:
    void defaultBindings_data();
    void defaultBindings();
    void sharedCodeListsItsActionsInPageOrder();
    void undrawnCodes_data();
    void undrawnCodes();
    void changedOnlyWhenACodeChanges();
};

void tst_KeyMapModel::defaultBindings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("Z") << 90 << names({ "Avancer" });
    QTest::newRow("Q") << 81 << names({ "Gauche" });
    QTest::newRow("S") << 83 << names({ "Reculer" });
    QTest::newRow("D") << 68 << names({ "Droite" });
    QTest::newRow("Espace") << 32 << names({ "Sauter" });
    QTest::newRow("Ctrl") << 17 << names({ "Accroupir" });
    QTest::newRow("Maj") << 16 << names({ "Courir" });
    QTest::newRow("mouse left") << 1 << names({ "Tirer" });
    QTest::newRow("mouse right") << 2 << names({ "Lunette" });
    QTest::newRow("1") << 49 << names({ "Pistolet" });
    QTest::newRow("2") << 50 << names({ "Pompe" });
    QTest::newRow("3") << 51 << names({ "M. Legere" });
    QTest::newRow("4") << 52 << names({ "M. Lourde" });
    QTest::newRow("5") << 53 << names({ "M. Lunette" });
    QTest::newRow("6") << 54 << names({ "Sniper" });
    QTest::newRow("7") << 55 << names({ "Explosif" });
    QTest::newRow("Score & fps") << 79 << names({ "Score & fps" });
    // A code that no action holds gives an empty list.
    QTest::newRow("free A") << 65 << names({});
    QTest::newRow("free mouse middle") << 4 << names({});
}

void tst_KeyMapModel::defaultBindings()
{
    QFETCH(int, code);
    QFETCH(QStringList, actions);
    KeyMapModel model;
    model.setCodes(defaultCodes());
    QCOMPARE(model.actionNamesOn(code), actions);
}

// The first action is the one the player meets first on the "touches" page:
// boxes left to right, rows top to bottom, whatever their place in the file.
void tst_KeyMapModel::sharedCodeListsItsActionsInPageOrder()
{
    KeyMapModel model;
    // Three actions move to 82, where "recharger" already sits by default, which makes four. The
    // changes are given in another order than the expected names, so the order must come from the
    // model.
    model.setCodes(
        withCodes(defaultCodes(), { { "tchat_equipe", 82 }, { "courir", 82 }, { "avancer", 82 } }));
    QCOMPARE(model.actionNamesOn(82), names({ "Avancer", "Courir", "Recharger", "Tchat équipe" }));
    QCOMPARE(model.actionsOn(82).size(), 4);
    QCOMPARE(model.actionsOn(82).first(), actionIndex("avancer"));
    // "avancer" was alone on 90, so moving it leaves that code empty.
    QVERIFY(model.actionsOn(90).isEmpty());
}

void tst_KeyMapModel::undrawnCodes_data()
{
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<QList<int>>("undrawn");

    // 59 is the default of "message_spec"; the rows that move this action expect 59 to be gone.
    QTest::newRow("defaults: the old \";\"") << defaultCodes() << QList<int> { 59 };
    // "reculer" and "gauche" both take 3, yet it is expected once. The result is in ascending
    // order, not in the order of the actions.
    QTest::newRow("Cancel, F13, F24 and Alt without side, each once")
        << withCodes(defaultCodes(),
                     { { "avancer", 135 },
                       { "reculer", 3 },
                       { "droite", 124 },
                       { "gauche", 3 },
                       { "sauter", 18 },
                       { "message_spec", 190 } })
        << QList<int> { 3, 18, 124, 135 };
    QTest::newRow("left and right Shift codes")
        << withCodes(defaultCodes(), { { "courir", 160 } }) << QList<int> { 59, 160 };
    QTest::newRow("every mouse button and both Entrée") << withCodes(
        defaultCodes(),
        { { "avancer", 4 }, { "reculer", 5 }, { "droite", 6 }, { "message_spec", 13 } })
                                                        << QList<int> {};
}

void tst_KeyMapModel::undrawnCodes()
{
    QFETCH(QVector<int>, codes);
    QFETCH(QList<int>, undrawn);
    KeyMapModel model;
    model.setCodes(codes);
    QCOMPARE(model.undrawnCodes(), undrawn);
    // An undrawn code must still name its actions.
    for (int code : undrawn)
        QVERIFY(!model.actionNamesOn(code).isEmpty());
}

void tst_KeyMapModel::changedOnlyWhenACodeChanges()
{
    KeyMapModel model;
    // Attached before the first setCodes, or that signal would go uncounted.
    QSignalSpy changed(&model, &KeyMapModel::changed);
    model.setCodes(defaultCodes());
    QCOMPARE(changed.count(), 1);
    // A separate list with equal contents: no code differs, so the count stays at 1.
    model.setCodes(defaultCodes());
    QCOMPARE(changed.count(), 1);
    model.setCodes(withCodes(defaultCodes(), { { "sauter", 65 } }));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.actionNamesOn(65), names({ "Sauter" }));
    QVERIFY(model.actionNamesOn(32).isEmpty());
}

QTEST_GUILESS_MAIN(tst_KeyMapModel)
#include "tst_keymapmodel.moc"
