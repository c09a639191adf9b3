/*
 * Decides whether an integer value fits its row of the layout and words the refusal in French when
 * it does not. The check of a whole record walks the rows of the chosen parts and hands each value
 * to the check of a single one, which takes its bounds from the two range functions. Nothing is
 * stored between calls, and an empty string or list means no objection.
 */
#include "settingscheck.h"

#include "settings/config.h"
#include "settingtext.h"

namespace {

// The rows the layout gives no range: a key is a code of one byte, a screen
// size a number of pixels.
constexpr int largestKeyCode = 255;
constexpr int largestScreenSide = 16384;

bool isFlag(ConfigLayout::Id id)
{
    const ConfigLayout::Type type = ConfigLayout::setting(id).type;
    return type == ConfigLayout::Type::Flag || type == ConfigLayout::Type::MusicFlag;
}

} // namespace

int SettingsCheck::minimum(ConfigLayout::Id id)
{
    switch (id) {
    case ConfigLayout::Keys:
    case ConfigLayout::Width:
    case ConfigLayout::Height:
        return 1;
    default:
        return ConfigLayout::setting(id).minimum;
    }
}

int SettingsCheck::maximum(ConfigLayout::Id id)
{
    switch (id) {
    case ConfigLayout::Keys:
        return largestKeyCode;
    case ConfigLayout::Width:
    case ConfigLayout::Height:
        return largestScreenSide;
    default:
        return ConfigLayout::setting(id).maximum;
    }
}

QString SettingsCheck::refusal(ConfigLayout::Id id, int index, int value)
{
    const ConfigLayout::Setting &row = ConfigLayout::setting(id);
    // Text has no numeric range, and a flag passes whatever its number.
    if (row.type == ConfigLayout::Type::Text || isFlag(id))
        return QString();
    // Each action has its own default key, so the index must be a valid action here. The default
    // passes even outside the range: a key code of 0 is refused unless it is that action's
    // default.
    const int fallback = id == ConfigLayout::Keys ? Config::defaultKey(index) : row.defaultValue;
    if (value == fallback || (value >= minimum(id) && value <= maximum(id)))
        return QString();
    if (id == ConfigLayout::Keys)
        return QStringLiteral("%1 : %2 n'est le code d'aucune touche")
            .arg(SettingText::name(id, index))
            .arg(value);
    return QStringLiteral("%1 : %2 n'est pas entre %3 et %4")
        .arg(SettingText::name(id, index))
        .arg(value)
        .arg(minimum(id))
        .arg(maximum(id));
}

QStringList SettingsCheck::refusals(const Config &config, ProfileParts::Parts parts)
{
    QStringList found;
    for (int id = 0; id < ConfigLayout::SettingCount; ++id) {
        const auto row = ConfigLayout::Id(id);
        // Text rows are left out before their value is asked for as a number.
        if (!(parts & ProfileParts::ofSetting(row))
            || ConfigLayout::setting(row).type == ConfigLayout::Type::Text)
            continue;
        // Width and height are separate rows here, so a bad resolution can give two refusals.
        for (int i = 0; i < ConfigLayout::setting(row).count; ++i) {
            const QString why = refusal(row, i, ConfigLayout::value(config, row, i));
            if (!why.isEmpty())
                found.append(why);
        }
    }
    return found;
}
