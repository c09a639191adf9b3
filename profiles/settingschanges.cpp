/*
 * Compares two records once, in the constructor, and keeps one change for each setting that
 * differs, with its name and both values already as text. The other methods pick from that list or
 * join texts into a sentence, so the lines follow the order of the layout.
 */
#include "settingschanges.h"

#include <cstring>

#include "settings/config.h"
#include "settings/configlayout.h"
#include "settingtext.h"

namespace {

// Rows of one name are one setting: the screen's width and height.
bool sameName(int a, int b)
{
    return std::strcmp(ConfigLayout::setting(ConfigLayout::Id(a)).name,
                       ConfigLayout::setting(ConfigLayout::Id(b)).name)
        == 0;
}

} // namespace

SettingsChanges::SettingsChanges(const Config &from, const Config &to)
{
    constexpr int count = ConfigLayout::SettingCount;
    for (int first = 0, end = 0; first < count; first = end) {
        // Takes in the rows of the same name that follow, so a new width and height make one
        // change, not two. Only neighbouring rows are joined, and the type and count of the first
        // stand for the whole group.
        end = first + 1;
        while (end < count && sameName(first, end))
            ++end;
        const auto row = ConfigLayout::Id(first);
        const ConfigLayout::Setting &setting = ConfigLayout::setting(row);
        for (int i = 0; i < setting.count; ++i) {
            bool differs = false;
            for (int id = first; id < end; ++id) {
                const auto each = ConfigLayout::Id(id);
                differs = differs
                    || (setting.type == ConfigLayout::Type::Text
                            ? ConfigLayout::text(from, each) != ConfigLayout::text(to, each)
                            : ConfigLayout::value(from, each, i)
                                != ConfigLayout::value(to, each, i));
            }
            // The texts are asked for with the group's first row. A key also keeps its index, and
            // -1 marks the rest, which is how keyNames() tells them apart.
            if (differs)
                changes.append({ SettingText::name(row, i), SettingText::valueOf(from, row, i),
                                 SettingText::valueOf(to, row, i),
                                 row == ConfigLayout::Keys ? i : -1 });
        }
    }
}

QStringList SettingsChanges::keyNames() const
{
    QStringList names;
    for (const Change &change : changes) {
        if (change.action >= 0)
            names.append(change.name);
    }
    return names;
}

QStringList SettingsChanges::lines() const
{
    QStringList all;
    for (const Change &change : changes)
        all.append(line(change));
    return all;
}

QString SettingsChanges::line(const Change &change)
{
    return QStringLiteral("%1 : %2 → %3").arg(change.name, change.before, change.after);
}

QString SettingsChanges::summary(int shown) const
{
    QStringList shownLines = lines().mid(0, shown);
    // With five changes and shown at 3, three lines are followed by "et 2 autres".
    const int others = count() - int(shownLines.size());
    if (others == 1)
        shownLines.append(QStringLiteral("et 1 autre"));
    else if (others > 1)
        shownLines.append(QStringLiteral("et %1 autres").arg(others));
    return shownLines.join(QStringLiteral(" ; "));
}

QString SettingsChanges::joined(const QStringList &names)
{
    // value(0) gives an empty text for an empty list. Three names give "A, B et C".
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ")
        + names.last();
}
