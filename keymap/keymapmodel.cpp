/*
 * Keeps one key code per action and answers the reverse question, which actions a code carries, by
 * scanning that list at each call. Codes enter through setCodes alone, whose changed signal has
 * the view ask again.
 */
#include "keymapmodel.h"

#include <algorithm>

#include "keys/frenchkeyboard.h"
#include "keys/mouse.h"
#include "settings/gamedata.h"

namespace {

// The page shows its boxes left to right, each box's rows top to bottom.
bool beforeOnPage(int a, int b)
{
    const GameData::Action &first = GameData::actions[a];
    const GameData::Action &second = GameData::actions[b];
    // Rows count only within a group: row 5 of an earlier group precedes row 0 of a later one.
    if (first.group != second.group)
        return first.group < second.group;
    return first.row < second.row;
}

} // namespace

KeyMapModel::KeyMapModel(QObject *parent)
    : QObject(parent)
{
}

void KeyMapModel::setCodes(const QVector<int> &codes)
{
    // Cutting a longer list keeps every index that actionsOn yields below ActionCount.
    const QVector<int> kept = codes.mid(0, GameData::ActionCount);
    if (kept == actionCodes)
        return;
    actionCodes = kept;
    emit changed();
}

QList<int> KeyMapModel::actionsOn(int code) const
{
    QList<int> actions;
    for (int i = 0; i < actionCodes.size(); ++i) {
        if (actionCodes.at(i) == code)
            actions.append(i);
    }
    std::sort(actions.begin(), actions.end(), beforeOnPage);
    return actions;
}

QStringList KeyMapModel::actionNamesOn(int code) const
{
    QStringList names;
    for (int action : actionsOn(code))
        names.append(GameData::actionName(action));
    return names;
}

QList<int> KeyMapModel::undrawnCodes() const
{
    QList<int> undrawn;
    for (int code : actionCodes) {
        // Two actions sharing an undrawn code list it once.
        if (!isDrawn(code) && !undrawn.contains(code))
            undrawn.append(code);
    }
    std::sort(undrawn.begin(), undrawn.end());
    return undrawn;
}

bool KeyMapModel::isDrawn(int code)
{
    return FrenchKeyboard::findKey(code) || Mouse::findButton(code);
}
