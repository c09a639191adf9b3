#include "settingtext.h"

#include "keys/keycodes.h"
#include "settings/config.h"
#include "settings/gamedata.h"

namespace SettingText {

QString name(ConfigLayout::Id id, int index)
{
    switch (id) {
    case ConfigLayout::Keys:
        return GameData::actionName(index);
    case ConfigLayout::Weapons: {
        QString label = QString::fromUtf8(GameData::weaponClasses[index].label);
        label.chop(1); // its colon
        return label;
    }
    default:
        break;
    }
    // The layout names a setting as a sentence does, with its article.
    const QString named = QString::fromUtf8(ConfigLayout::setting(id).name);
    for (const char *article : { "le ", "la ", "les ", "l'" }) {
        if (named.startsWith(QLatin1String(article)))
            return named.mid(int(qstrlen(article)));
    }
    return named;
}

QString value(ConfigLayout::Id id, int index, int value)
{
    const ConfigLayout::Setting &row = ConfigLayout::setting(id);
    if (row.type == ConfigLayout::Type::Flag || row.type == ConfigLayout::Type::MusicFlag)
        return value ? QStringLiteral("oui") : QStringLiteral("non");
    switch (id) {
    case ConfigLayout::Keys:
        return value > 0 && value < 256 ? keyName(unsigned(value))
                                        : QStringLiteral("code %1").arg(value);
    case ConfigLayout::Weapons:
        if (value >= 0 && value < GameData::ModelCount)
            return QLatin1String(GameData::weaponClasses[index].models[value]);
        break;
    case ConfigLayout::CrosshairSize:
        if (value >= 0 && value < GameData::ViseurSizeCount)
            return QLatin1String(GameData::viseurSizes[value].name);
        break;
    default:
        break;
    }
    return QString::number(value);
}

QString valueOf(const Config &config, ConfigLayout::Id id, int index)
{
    if (ConfigLayout::setting(id).type == ConfigLayout::Type::Text) {
        const QString text = QString::fromLatin1(ConfigLayout::text(config, id));
        return text.isEmpty() ? QStringLiteral("(vide)") : text;
    }
    if (id == ConfigLayout::Width || id == ConfigLayout::Height)
        return QStringLiteral("%1 x %2").arg(config.getWidth()).arg(config.getHeight());
    return value(id, index, ConfigLayout::value(config, id, index));
}

} // namespace SettingText
